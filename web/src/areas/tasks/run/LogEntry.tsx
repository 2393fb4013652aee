import { useState } from "react";
import type { AgentLog } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { logEntryView } from "./logModel";
import "../activity/agents.css";
import "./run.css";

/** One entry of the live log in the hue of its kind; long entries fold and unfold. */
export function LogEntry({ entry, defaultExpanded }: { entry: AgentLog; defaultExpanded: boolean }) {
  const view = logEntryView(entry, defaultExpanded);
  // Held from the first drawing on.
  const [expanded, setExpanded] = useState(view.startsExpanded);
  const content = entry.content ?? "";
  return (
    <div data-testid="log-entry" data-display-type={view.displayType} data-expanded={expanded} data-hue={view.style.hue} className="run-log-entry">
      <div className="run-log-head">
        <span data-testid="log-badge" className="run-log-badge">
          {view.style.label}
        </span>
        {view.backend && (
          <span data-testid="log-backend" className="run-log-backend">
            {view.backend}
          </span>
        )}
        {entry.timestamp !== undefined && <span className="run-log-age">{relativeAge(entry.timestamp)}</span>}
      </div>
      <div data-testid="log-body" className="run-log-body">
        {expanded && view.markdownWhenExpanded ? (
          <MarkdownOutput content={content} />
        ) : (
          <pre className="run-log-text" data-streaming={view.streaming || undefined}>
            {expanded ? content : view.collapsedText}
          </pre>
        )}
      </div>
      {view.long && (
        <Button className="run-log-toggle" onClick={() => setExpanded((e) => !e)}>
          {expanded ? "Show less" : "Show full"}
        </Button>
      )}
    </div>
  );
}
