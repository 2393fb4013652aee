import { useEffect, useState } from "react";
import type { Agent, Task } from "../../frame/backend/api";
import { hardShadow, palette } from "../../frame/design/palette";
import { PatternAvatar, PulseDot, StatusDot, Sticker } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { streamKindColours, type StreamLine } from "./model";

export const CURSOR_MS = 600;

export interface LiveStreamPanelProps {
  t: ThemeTokens;
  dark: boolean;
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
    const id = setInterval(() => setOn((v) => !v), CURSOR_MS);
    return () => clearInterval(id);
  }, []);
  return <span data-testid="stream-cursor" aria-hidden="true" style={{ display: "inline-block", width: 7, height: 12, marginLeft: 4, verticalAlign: "middle", background: "currentColor", opacity: on ? 0.95 : 0.1 }} />;
}

export function LiveStreamPanel({ t, dark, lines, liveTask, liveAgent, started, onOpenTask }: LiveStreamPanelProps) {
  if (!liveTask && lines.length === 0) {
    return (
      <section aria-label="Live stream" style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: 18, background: t.bg }}>
        <div style={{ display: "flex", alignItems: "center", gap: 6, fontFamily: palette.mono, fontSize: 10, letterSpacing: 1.2, color: t.fgMuted }}>
          <StatusDot c={t.fgMuted} t={t} /> QUIET
        </div>
        <h3 style={{ margin: "10px 0 6px", fontSize: 17 }}>Nothing in flight right now</h3>
        <p style={{ margin: 0, color: t.fgSoft, fontSize: 13 }}>Send an agent something to do, or @mention Druvo in Slack. This panel lights up the moment work starts.</p>
      </section>
    );
  }
  const name = liveAgent?.name;
  return (
    <section aria-label="Live stream" style={{ border: `1px solid ${t.border}`, borderRadius: 12, boxShadow: hardShadow(palette.coral, 3, 3), background: t.bg, overflow: "hidden" }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "8px 12px", borderBottom: `1px solid ${t.line}`, fontFamily: palette.mono, fontSize: 10.5, fontWeight: 600, letterSpacing: 1.2 }}>
        <PulseDot c={palette.coral} />
        <span>RIGHT NOW</span>
        <span style={{ marginLeft: "auto", color: t.fgSoft }}>{liveTask ? `TASK ${String(liveTask._id ?? "").slice(-6).toUpperCase()}` : "LIVE STREAM"}</span>
      </div>
      {liveTask && (
        <div style={{ display: "flex", gap: 12, padding: 12, borderBottom: `1px solid ${t.lineSoft}` }}>
          <PatternAvatar id={liveAgent?._id || "live"} c={palette.green} letter={name ? name.charAt(0).toUpperCase() : "·"} size={50} t={t} />
          <div style={{ flex: 1, minWidth: 0 }}>
            <div style={{ display: "flex", alignItems: "center", gap: 6 }}>
              <strong data-testid="live-agent">{name || "An agent"}</strong>
              {liveAgent?.type && <Sticker bg={palette.amber} size={9} rotate={0}>{liveAgent.type.toUpperCase()}</Sticker>}
            </div>
            <div style={{ fontFamily: palette.mono, fontSize: 10, letterSpacing: 1, color: t.fgMuted, margin: "3px 0" }}>{`IN PROGRESS · STARTED ${started.toUpperCase()}`}</div>
            <div style={{ fontSize: 13 }}>
              {"Working on "}
              <strong>{liveTask.title || "(untitled)"}</strong>
            </div>
          </div>
          <button type="button" className="druvo-button" style={{ alignSelf: "flex-start" }} onClick={() => onOpenTask(liveTask._id)}>
            Take over
          </button>
        </div>
      )}
      <div style={{ position: "relative", maxHeight: 220, overflow: "hidden", background: dark ? t.bgDeep : t.bgSoft }}>
        <ol aria-label="Stream" style={{ listStyle: "none", margin: 0, padding: "10px 12px 30px", fontFamily: palette.mono, fontSize: 11.5, display: "flex", flexDirection: "column", gap: 6 }}>
          {lines.map((line, i) => (
            <li key={i} style={{ display: "flex", gap: 8 }}>
              <span style={{ color: t.fgMuted, minWidth: 58 }}>{line.time}</span>
              <span data-kind={line.kind} style={{ color: streamKindColours[line.kind], fontWeight: 700, minWidth: 66 }}>{line.kind.toUpperCase()}</span>
              <span style={{ color: t.fg }}>
                {line.text}
                {i === lines.length - 1 && <BlockCursor />}
              </span>
            </li>
          ))}
        </ol>
        <span aria-hidden="true" style={{ position: "absolute", left: 0, right: 0, bottom: 0, height: 30, background: `linear-gradient(transparent, ${dark ? t.bgDeep : t.bgSoft})`, pointerEvents: "none" }} />
      </div>
    </section>
  );
}
