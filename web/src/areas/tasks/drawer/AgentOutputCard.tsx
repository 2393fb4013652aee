import type { AgentLog, Task, TaskMessage } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { bestOutput, fileCount, OUTPUT_CUT } from "./model";

export interface AgentOutputCardProps {
  task: Task;
  logs: readonly AgentLog[];
  messages: readonly TaskMessage[] | undefined;
  onOpenDeliverable: () => void;
  onFileClick: (path: string) => void;
  onRerun: () => void;
}

/** The agent's best output so far, cut after 3,000 characters, or what to do without one. */
export function AgentOutputCard({ task, logs, messages, onOpenDeliverable, onFileClick, onRerun }: AgentOutputCardProps) {
  const output = bestOutput(logs, messages);
  const running = task.status === "in_progress";
  if (!output) {
    return (
      <section className="drawer-card" data-testid="agent-output">
        <strong>No output yet</strong>
        <p className="tc-hint">{running ? "Agent is still working on this task" : "Attach the completion output manually"}</p>
        <div className="drawer-row">
          <Button className="drawer-button" onClick={onOpenDeliverable}>
            Attach Output
          </Button>
          {running && (
            <Button className="drawer-button" onClick={onRerun}>
              Re-run
            </Button>
          )}
        </div>
      </section>
    );
  }
  const files = fileCount(logs);
  const cut = output.content.length > OUTPUT_CUT;
  const text = cut ? `${output.content.slice(0, OUTPUT_CUT)}\n\n---\n\n*Truncated. Open deliverable for the full result.*` : output.content;
  return (
    <section className="drawer-card" data-testid="agent-output">
      <div className="drawer-output-head">
        <strong>Agent Output</strong>
        {files > 0 && <span className="tc-hint">{files === 1 ? "1 file" : `${files} files`}</span>}
        {(task.status === "review" || task.status === "done") && <span className="drawer-pill">Ready for review</span>}
        {output.timestamp !== undefined && <span className="tc-hint">{relativeAge(output.timestamp, { addSuffix: true })}</span>}
        <span className="drawer-grow" />
        <Button className="drawer-link" onClick={onOpenDeliverable}>
          Open deliverable →
        </Button>
      </div>
      <MarkdownOutput content={text} onFileClick={onFileClick} />
    </section>
  );
}
