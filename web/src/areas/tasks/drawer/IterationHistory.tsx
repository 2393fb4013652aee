import { useState } from "react";
import type { TaskIteration } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { pulseRef } from "../activity/pulseStep";
import { shortFeedback } from "./model";

/** The refinement or mission rounds of the task, in list order. */
export function IterationHistory({ iterations }: { iterations: readonly TaskIteration[] }) {
  if (iterations.length === 0) return null;
  return (
    <section className="drawer-card" data-testid="iteration-history">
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
    <div className="drawer-iteration">
      <div className="drawer-iteration-head">
        <strong>#{it.iterationNumber}</strong>
        <span
          ref={it.status === "running" ? pulseRef : undefined}
          className={it.status === "running" ? "drawer-iteration-chip act-pulse" : "drawer-iteration-chip"}
          data-status={it.status}
        >
          {it.status}
        </span>
        <span className="drawer-grow" />
        {it.completedAt !== undefined && <span className="tc-hint">{relativeAge(it.completedAt, { addSuffix: true })}</span>}
      </div>
      <div className="drawer-iteration-feedback">
        <span className="tc-hint">Feedback:</span> {shortFeedback(it.feedback)}
      </div>
      {it.output && (
        <>
          <Button className="drawer-link" onClick={() => setOpen(!open)}>
            View output
          </Button>
          {open && <pre className="editor-pre">{it.output}</pre>}
        </>
      )}
    </div>
  );
}
