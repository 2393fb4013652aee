import { useState } from "react";
import type { AgentLog } from "../../frame/backend/api";
import { MarkdownOutput, palette, relativeAge, useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import { logEntryView, type LogHue } from "./logModel";

export function hueOf(hue: LogHue): string {
  return hues[hue];
}

/** One entry of the live log; long entries fold and unfold. */
export function LogEntry({ entry, defaultExpanded }: { entry: AgentLog; defaultExpanded: boolean }) {
  const t = useThemeTokens();
  const view = logEntryView(entry, defaultExpanded);
  // Held from the first drawing on.
  const [expanded, setExpanded] = useState(view.startsExpanded);
  const content = entry.content ?? "";
  const color = hueOf(view.style.hue);
  const tinted = view.style.hue !== "neutral";
  return (
    <div data-testid="log-entry" data-display-type={view.displayType} data-expanded={expanded} style={{ borderLeft: `3px solid ${tinted ? color : t.line}`, background: tinted ? tint(color, 6) : "transparent", padding: "6px 8px", margin: "4px 0", borderRadius: 4 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 6, fontSize: 10 }}>
        <span data-testid="log-badge" style={{ fontWeight: 700, padding: "1px 6px", borderRadius: 4, background: tint(color, tinted ? 22 : 10), color: tinted ? color : t.fgSoft }}>
          {view.style.label}
        </span>
        {view.backend && (
          <span data-testid="log-backend" style={{ padding: "1px 6px", borderRadius: 4, border: `1px solid ${t.line}`, color: t.fgSoft }}>
            {view.backend}
          </span>
        )}
        {entry.timestamp !== undefined && <span style={{ marginLeft: "auto", color: t.fgMuted }}>{relativeAge(entry.timestamp)}</span>}
      </div>
      <div data-testid="log-body" style={{ marginTop: 4, fontSize: 12 }}>
        {expanded && view.markdownWhenExpanded ? (
          <MarkdownOutput content={content} />
        ) : (
          <pre style={{ margin: 0, whiteSpace: "pre-wrap", wordBreak: "break-word", fontFamily: view.streaming ? palette.mono : palette.sans }}>{expanded ? content : view.collapsedText}</pre>
        )}
      </div>
      {view.long && (
        <button type="button" onClick={() => setExpanded((e) => !e)} style={{ marginTop: 2, fontSize: 11, background: "transparent", border: "none", color: hues.blue, cursor: "pointer", padding: 0 }}>
          {expanded ? "Show less" : "Show full"}
        </button>
      )}
    </div>
  );
}
