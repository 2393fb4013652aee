import { memo, useMemo } from "react";
import { parseUnifiedDiff } from "./diff";

// Styled by diffView.css, which the inbox loads: rows carry only class
// names, so a long diff costs little more than its text.

const SIGN = { add: "+", remove: "−", context: " " } as const;

/** A unified diff as one line table per file. */
export const DiffView = memo(function DiffView({ content }: { content: string }) {
  const files = useMemo(() => parseUnifiedDiff(content), [content]);
  return (
    <div data-testid="diff-view" className="diff-view">
      {files.map((f, fi) => (
        <section key={fi}>
          {f.path !== "" && (
            <div data-testid="diff-file" className="diff-file">
              <span className="diff-path">{f.path}</span>
              {f.additions > 0 && <span className="diff-adds">+{f.additions}</span>}
              {f.deletions > 0 && <span className="diff-dels">-{f.deletions}</span>}
            </div>
          )}
          {f.hunks.map((h, hi) => (
            <div key={hi}>
              {h.header !== "" && <div className="diff-hunk">{h.header}</div>}
              <table aria-label={f.path || "Diff"}>
                <tbody>
                  {h.lines.map((l, li) => (
                    <tr key={li} data-type={l.type} className={`diff-${l.type}`}>
                      <td className="diff-num">{l.oldLine ?? ""}</td>
                      <td className="diff-num">{l.newLine ?? ""}</td>
                      <td className="diff-sign">{SIGN[l.type]}</td>
                      <td className="diff-text">{l.content === "" ? " " : l.content}</td>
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
