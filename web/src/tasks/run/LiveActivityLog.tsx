import { Fragment, useEffect, useRef, useState } from "react";
import type { AgentLog } from "../../frame/backend/api";
import { palette, relativeAge, useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import { StatusDot } from "../agents/StatusDot";
import { byTime, entryAskedExpanded, logStyle, pipelinePhases } from "./logModel";
import { hueOf, LogEntry } from "./LogEntry";
import { PhaseChip } from "./PhaseChip";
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
  const t = useThemeTokens();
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
    <section data-testid="live-activity-log" style={{ border: `1px solid ${t.line}`, borderRadius: 10, padding: 10, margin: "10px 0", background: t.bgSoft }}>
      <header style={{ display: "flex", alignItems: "center", gap: 6, fontSize: 12, flexWrap: "wrap" }}>
        {isLive && entries.length > 0 && <span data-testid="live-dot" className="druvo-pulse" style={{ width: 8, height: 8, borderRadius: "50%", background: hues.green }} />}
        <strong>Live activity</strong>
        <span data-testid="log-count" style={{ color: t.fgMuted }}>{entries.length}</span>
        {executorLabel && <span style={chip(hues.blue)}>{executorLabel}</span>}
        {pipeline.backend && <span data-testid="pipeline-backend" style={chip(hues.violet)}>{pipeline.backend}</span>}
        {pipeline.summary && (
          <span data-testid="pipeline-summary" className="druvo-narrow-hide" style={{ color: t.fgSoft }}>
            · {pipeline.summary}
          </span>
        )}
        <span style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 6 }}>
          {agentId && (
            <span style={{ display: "inline-flex", alignItems: "center", gap: 4, color: t.fgSoft }}>
              @{agentId} <StatusDot status={agentStatus ?? undefined} />
            </span>
          )}
          <button type="button" onClick={() => setCompact((c) => !c)} style={{ fontSize: 11, background: "transparent", border: `1px solid ${t.line}`, borderRadius: 4, color: t.fg, cursor: "pointer" }}>
            {compact ? "Expand" : "Compact"}
          </button>
        </span>
      </header>
      <div data-testid="pipeline" style={{ display: "flex", alignItems: "center", gap: 6, marginTop: 8, fontSize: 11, color: t.fgSoft }}>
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
        <div data-testid="log-now" style={{ marginTop: 8, padding: 8, borderRadius: 6, background: t.bgDeep }}>
          <div style={{ display: "flex", alignItems: "center", gap: 6, fontSize: 10 }}>
            <strong>Now</strong>
            <span style={chip(hueOf(newestStyle.hue))}>{newestStyle.label}</span>
            {newest.timestamp !== undefined && <span style={{ color: t.fgMuted }}>{relativeAge(newest.timestamp)}</span>}
          </div>
          <div style={{ fontFamily: palette.mono, fontSize: 11, whiteSpace: "pre-wrap", overflow: "hidden", display: "-webkit-box", WebkitLineClamp: 8, WebkitBoxOrient: "vertical", marginTop: 4 }}>{newest.content ?? ""}</div>
        </div>
      )}
      <div
        ref={list}
        data-testid="log-list"
        onScroll={onScroll}
        style={{ marginTop: 8, overflowY: "auto", ...(compact ? { height: 280 } : { minHeight: "min(48vh, 440px)", maxHeight: "min(72vh, 720px)" }) }}
      >
        {entries.length === 0 ? (
          <p style={{ color: t.fgSoft, fontSize: 12, textAlign: "center", padding: 16 }}>{isLive ? "Waiting for the agent to start streaming…" : "No activity yet — start or re-run the task"}</p>
        ) : (
          entries.map((e, i) => <LogEntry key={e._id} entry={e} defaultExpanded={entryAskedExpanded(entries, i)} />)
        )}
      </div>
      {!following && entries.length > 0 && (
        <button
          type="button"
          onClick={() => {
            setFollowing(true);
            toNewest();
          }}
          style={{ marginTop: 6, fontSize: 11, background: hues.blue, color: t.bg, border: "none", borderRadius: 999, padding: "3px 10px", cursor: "pointer" }}
        >
          Jump to latest
        </button>
      )}
    </section>
  );
}

function chip(color: string) {
  return { fontSize: 10, padding: "1px 6px", borderRadius: 4, background: tint(color, 18), color } as const;
}
