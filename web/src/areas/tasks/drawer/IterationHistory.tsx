import { useState } from "react";
import type { TaskIteration } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { shortFeedback } from "./model";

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
    <div className="druvo-iteration">
      <div className="druvo-iteration-head">
        <strong>#{it.iterationNumber}</strong>
        <span className={it.status === "running" ? "druvo-iteration-chip druvo-pulse" : "druvo-iteration-chip"} data-status={it.status}>
          {it.status}
        </span>
        <span className="druvo-drawer-grow" />
        {it.completedAt !== undefined && <span className="druvo-hint">{relativeAge(it.completedAt, { addSuffix: true })}</span>}
      </div>
      <div className="druvo-iteration-feedback">
        <span className="druvo-hint">Feedback:</span> {shortFeedback(it.feedback)}
      </div>
      {it.output && (
        <>
          <Button className="druvo-drawer-link" onClick={() => setOpen(!open)}>
            View output
          </Button>
          {open && <pre className="druvo-editor-pre">{it.output}</pre>}
        </>
      )}
    </div>
  );
}
