import { Fragment, useEffect, useRef, useState } from "react";
import type { AgentLog } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { AgentStatusDot } from "../activity/AgentStatusDot";
import { pulseRef } from "../activity/pulseStep";
import { byTime, entryAskedExpanded, logStyle, pipelinePhases } from "./logModel";
import { LogEntry } from "./LogEntry";
import { PhaseChip } from "./PhaseChip";
import "../activity/agents.css";
import "./run.css";

export interface LiveActivityLogProps {
  logs: readonly AgentLog[];
  isLive?: boolean;
  executorLabel?: string | null;
  agentId?: string | null;
  agentStatus?: string | null;
}

const FOLLOW_SLACK_PX = 80;

/** A task's agent log as a live feed under its three-phase pipeline. */
export function LiveActivityLog({ logs, isLive = false, executorLabel, agentId, agentStatus }: LiveActivityLogProps) {
  const entries = byTime(logs);
  const pipeline = pipelinePhases(entries);
  const newest = entries[entries.length - 1];
  const [compact, setCompact] = useState(false);
  const [following, setFollowing] = useState(true);
  const list = useRef<HTMLDivElement>(null);

  // Following moves the log's own list only: scrolling the newest entry into
  // view would also scroll the board and the page behind the drawer.
  const toNewest = () => {
    const el = list.current;
    if (el) el.scrollTop = el.scrollHeight;
  };
  useEffect(() => {
    if (following) toNewest();
  }, [following, entries.length, newest?.content]);

  const onScroll = () => {
    const el = list.current;
    if (el) setFollowing(el.scrollHeight - el.scrollTop - el.clientHeight < FOLLOW_SLACK_PX);
  };

  const newestStyle = newest ? logStyle(newest.type) : undefined;
  return (
    <section data-testid="live-activity-log" className="run-live-log">
      <header className="run-live-head">
        {isLive && entries.length > 0 && <span data-testid="live-dot" ref={pulseRef} className="run-live-dot act-pulse" />}
        <strong>Live activity</strong>
        <span data-testid="log-count" className="run-live-muted">
          {entries.length}
        </span>
        {executorLabel && (
          <span className="run-live-chip" data-hue="blue">
            {executorLabel}
          </span>
        )}
        {pipeline.backend && (
          <span data-testid="pipeline-backend" className="run-live-chip" data-hue="violet">
            {pipeline.backend}
          </span>
        )}
        {pipeline.summary && (
          <span data-testid="pipeline-summary" className="run-narrow-hide run-live-soft">
            · {pipeline.summary}
          </span>
        )}
        <span className="run-live-end">
          {agentId && (
            <span className="run-live-agent">
              @{agentId} <AgentStatusDot status={agentStatus ?? undefined} />
            </span>
          )}
          <Button className="run-live-compact" onClick={() => setCompact((c) => !c)}>
            {compact ? "Expand" : "Compact"}
          </Button>
        </span>
      </header>
      <div data-testid="pipeline" className="run-live-pipeline">
        Pipeline
        {(
          [
            ["1 Plan", pipeline.phases.plan],
            ["2 Implement", pipeline.phases.implement],
            ["3 Verify", pipeline.phases.verify],
          ] as const
        ).map(([label, state], i) => (
          <Fragment key={label}>
            {i > 0 && <span aria-hidden>→</span>}
            <PhaseChip label={label} state={state} />
          </Fragment>
        ))}
      </div>
      {newest && newestStyle && (
        <div data-testid="log-now" className="run-live-now">
          <div className="run-live-now-head">
            <strong>Now</strong>
            <span className="run-live-chip" data-hue={newestStyle.hue}>
              {newestStyle.label}
            </span>
            {newest.timestamp !== undefined && <span className="run-live-muted">{relativeAge(newest.timestamp)}</span>}
          </div>
          <div className="run-live-now-text">{newest.content ?? ""}</div>
        </div>
      )}
      <div ref={list} data-testid="log-list" onScroll={onScroll} className="run-live-list" data-compact={compact || undefined}>
        {entries.length === 0 ? (
          <p className="run-live-empty">{isLive ? "Waiting for the agent to start streaming…" : "No activity yet — start or re-run the task"}</p>
        ) : (
          entries.map((e, i) => <LogEntry key={e._id} entry={e} defaultExpanded={entryAskedExpanded(entries, i)} />)
        )}
      </div>
      {!following && entries.length > 0 && (
        <Button
          className="run-live-jump"
          onClick={() => {
            setFollowing(true);
            toNewest();
          }}
        >
          Jump to latest
        </Button>
      )}
    </section>
  );
}
