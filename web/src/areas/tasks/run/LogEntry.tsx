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
    <div data-testid="log-entry" data-display-type={view.displayType} data-expanded={expanded} data-hue={view.style.hue} className="druvo-log-entry">
      <div className="druvo-log-head">
        <span data-testid="log-badge" className="druvo-log-badge">
          {view.style.label}
        </span>
        {view.backend && (
          <span data-testid="log-backend" className="druvo-log-backend">
            {view.backend}
          </span>
        )}
        {entry.timestamp !== undefined && <span className="druvo-log-age">{relativeAge(entry.timestamp)}</span>}
      </div>
      <div data-testid="log-body" className="druvo-log-body">
        {expanded && view.markdownWhenExpanded ? (
          <MarkdownOutput content={content} />
        ) : (
          <pre className="druvo-log-text" data-streaming={view.streaming || undefined}>
            {expanded ? content : view.collapsedText}
          </pre>
        )}
      </div>
      {view.long && (
        <Button className="druvo-log-toggle" onClick={() => setExpanded((e) => !e)}>
          {expanded ? "Show less" : "Show full"}
        </Button>
      )}
    </div>
  );
}
