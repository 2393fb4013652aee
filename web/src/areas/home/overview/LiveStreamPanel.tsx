import { useEffect, useState } from "react";
import type { Agent, Task } from "../../../frame/backend";
import { motionPaused, accentVar, Button, PatternAvatar, PulseDot, StatusDot, Sticker } from "../../../frame/design";
import type { StreamLine } from "./model";
import "../home.css";
import "./overview.css";

export const CURSOR_MS = 600;

export interface LiveStreamPanelProps {
  lines: readonly StreamLine[];
  liveTask: Task | null;
  liveAgent: Agent | null;
  /** The live task's age, as "3m ago". */
  started: string;
  onOpenTask: (taskId: string) => void;
}

function BlockCursor() {
  const [on, setOn] = useState(true);
  useEffect(() => {
    // While nobody looks the cursor stays lit and the page draws nothing.
    const id = setInterval(() => setOn((v) => (motionPaused() ? true : !v)), CURSOR_MS);
    return () => clearInterval(id);
  }, []);
  return <span data-testid="stream-cursor" aria-hidden="true" className="overview-cursor" data-on={on} />;
}

export function LiveStreamPanel({ lines, liveTask, liveAgent, started, onOpenTask }: LiveStreamPanelProps) {
  if (!liveTask && lines.length === 0) {
    return (
      <section aria-label="Live stream" className="overview-stream-quiet">
        <div className="overview-stream-quiet-head">
          <StatusDot tone="fg-muted" /> QUIET
        </div>
        <h3>Nothing in flight right now</h3>
        <p>Send an agent something to do, or @mention Druvo in Slack. This panel lights up the moment work starts.</p>
      </section>
    );
  }
  const name = liveAgent?.name;
  return (
    <section aria-label="Live stream" className="overview-stream">
      <div className="overview-stream-head">
        <PulseDot tone="coral" />
        <span>RIGHT NOW</span>
        <span className="overview-stream-task-id">
          {liveTask
            ? `TASK ${String(liveTask._id ?? "")
                .slice(-6)
                .toUpperCase()}`
            : "LIVE STREAM"}
        </span>
      </div>
      {liveTask && (
        <div className="overview-stream-task">
          <PatternAvatar id={liveAgent?._id || "live"} c={accentVar("green")} letter={name ? name.charAt(0).toUpperCase() : "·"} size={50} />
          <div className="overview-stream-who">
            <div className="overview-stream-name">
              <strong data-testid="live-agent">{name || "An agent"}</strong>
              {liveAgent?.type && (
                <Sticker tone="amber" size={9} rotate={0}>
                  {liveAgent.type.toUpperCase()}
                </Sticker>
              )}
            </div>
            <div className="overview-stream-since">{`IN PROGRESS · STARTED ${started.toUpperCase()}`}</div>
            <div className="overview-stream-what">
              {"Working on "}
              <strong>{liveTask.title || "(untitled)"}</strong>
            </div>
          </div>
          <Button emphasis="solid" className="overview-take-over" onClick={() => onOpenTask(liveTask._id)}>
            Take over
          </Button>
        </div>
      )}
      <div className="overview-stream-log">
        <ol aria-label="Stream" className="overview-stream-lines">
          {lines.map((line, i) => (
            <li key={i}>
              <span className="overview-stream-time">{line.time}</span>
              <span data-kind={line.kind} className="overview-stream-kind">
                {line.kind.toUpperCase()}
              </span>
              <span className="overview-stream-text">
                {line.text}
                {i === lines.length - 1 && <BlockCursor />}
              </span>
            </li>
          ))}
        </ol>
        <span aria-hidden="true" className="overview-stream-fade" />
      </div>
    </section>
  );
}
