import { useState } from "react";
import type { TaskIteration } from "../../frame/backend/api";
import { palette, relativeAge } from "../../frame/design";
import { shortFeedback } from "./model";

const chipColor = (status: string) => (status === "completed" ? palette.green : status === "running" ? palette.blue : palette.coral);

/** The refinement or mission rounds of the task, in list order. */
export function IterationHistory({ iterations }: { iterations: readonly TaskIteration[] }) {
  if (iterations.length === 0) return null;
  return (
    <section className="druvo-drawer-card" data-testid="iteration-history">
      <strong>Iteration History ({iterations.length})</strong>
      {iterations.map((it) => (
        <IterationRow key={it._id} iteration={it} />
      ))}
    </section>
  );
}

function IterationRow({ iteration: it }: { iteration: TaskIteration }) {
  const [open, setOpen] = useState(false);
  return (
    <div style={{ padding: "6px 0", borderTop: "1px solid var(--druvo-line)" }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
        <strong>#{it.iterationNumber}</strong>
        <span className={it.status === "running" ? "druvo-pulse" : undefined} style={{ fontSize: 11, padding: "1px 8px", borderRadius: 999, border: `1px solid ${chipColor(it.status)}` }}>
          {it.status}
        </span>
        <span style={{ flex: 1 }} />
        {it.completedAt !== undefined && <span className="druvo-hint">{relativeAge(it.completedAt, { addSuffix: true })}</span>}
      </div>
      <div style={{ fontSize: 12, marginTop: 2 }}>
        <span className="druvo-hint">Feedback:</span> {shortFeedback(it.feedback)}
      </div>
      {it.output && (
        <>
          <button type="button" className="druvo-drawer-link" onClick={() => setOpen(!open)}>
            View output
          </button>
          {open && <pre className="druvo-editor-pre">{it.output}</pre>}
        </>
      )}
    </div>
  );
}
