import { memo, useMemo } from "react";
import { palette, useThemeTokens } from "../../../frame/design";
import { parseUnifiedDiff } from "./diff";

const addWash = `color-mix(in srgb, ${palette.green} 18%, transparent)`;
const removeWash = `color-mix(in srgb, ${palette.coral} 18%, transparent)`;

/** A unified diff as one line table per file. */
export const DiffView = memo(function DiffView({ content }: { content: string }) {
  const t = useThemeTokens();
  const files = useMemo(() => parseUnifiedDiff(content), [content]);
  const num = { width: 44, textAlign: "right", padding: "0 6px", color: t.fgMuted, userSelect: "none", verticalAlign: "top" } as const;
  return (
    <div data-testid="diff-view" style={{ fontFamily: palette.mono, fontSize: 12, border: `1px solid ${t.line}`, borderRadius: 8, overflow: "auto", maxHeight: 600 }}>
      {files.map((f, fi) => (
        <section key={fi}>
          {f.path !== "" && (
            <div data-testid="diff-file" style={{ position: "sticky", top: 0, display: "flex", gap: 8, padding: "4px 8px", background: t.bgSoft, borderBottom: `1px solid ${t.line}`, color: t.fg }}>
              <span style={{ flex: 1 }}>{f.path}</span>
              {f.additions > 0 && <span style={{ color: palette.emerald }}>+{f.additions}</span>}
              {f.deletions > 0 && <span style={{ color: palette.coral }}>-{f.deletions}</span>}
            </div>
          )}
          {f.hunks.map((h, hi) => (
            <div key={hi}>
              {h.header !== "" && <div style={{ padding: "2px 8px", color: palette.violet, background: t.bgSoft }}>{h.header}</div>}
              <table role="table" aria-label={f.path || "Diff"} style={{ borderCollapse: "collapse", width: "100%" }}>
                <tbody>
                  {h.lines.map((l, li) => (
                    <tr key={li} data-type={l.type} style={{ background: l.type === "add" ? addWash : l.type === "remove" ? removeWash : "transparent", color: t.fg }}>
                      <td style={num}>{l.oldLine ?? ""}</td>
                      <td style={num}>{l.newLine ?? ""}</td>
                      <td style={{ width: 14, textAlign: "center", userSelect: "none" }}>{l.type === "add" ? "+" : l.type === "remove" ? "−" : " "}</td>
                      <td style={{ whiteSpace: "pre-wrap", wordBreak: "break-all" }}>{l.content === "" ? " " : l.content}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          ))}
        </section>
      ))}
    </div>
  );
});
