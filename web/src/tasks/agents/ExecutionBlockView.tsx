import { useEffect, useRef, useState } from "react";
import { palette } from "../../frame/design";
import { hues } from "../hues";
import { lineCount } from "./model";

const COPIED_MS = 1500;

/** A multi-line execution block: folded by default, numbered lines when open, and a copy button. */
export function ExecutionBlockView({ content }: { content: string }) {
  const [open, setOpen] = useState(false);
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const lines = content.split(/\r?\n/);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(content);
      setCopied(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setCopied(false), COPIED_MS);
    } catch {
      // Without clipboard access the button stays as it was.
    }
  };

  return (
    <div data-testid="execution-block" onClick={(e) => e.stopPropagation()} style={{ marginTop: 6 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 11 }}>
        <button type="button" aria-expanded={open} onClick={() => setOpen((o) => !o)} style={{ background: "transparent", border: "none", color: "inherit", cursor: "pointer", padding: 0, fontSize: 11 }}>
          {open ? "▼" : "▶"} {lineCount(content)} lines
        </button>
        <button type="button" title="Copy to clipboard" onClick={() => void copy()} style={{ marginLeft: "auto", fontSize: 11, cursor: "pointer", background: "transparent", border: `1px solid currentColor`, borderRadius: 4, color: "inherit", padding: "1px 6px" }}>
          {copied ? "✓ Copied" : "Copy"}
        </button>
      </div>
      {open && (
        <pre style={{ margin: "6px 0 0", maxHeight: 400, overflow: "auto", background: palette.inkBgDeep, color: hues.green, fontFamily: palette.mono, fontSize: 11, padding: 8, borderRadius: 6 }}>
          {lines.map((line, i) => (
            <div key={i} style={{ display: "flex", gap: 8 }}>
              <span style={{ width: "2rem", textAlign: "right", opacity: 0.5, flexShrink: 0 }}>{i + 1}</span>
              <span style={{ whiteSpace: "pre-wrap", wordBreak: "break-word" }}>{line}</span>
            </div>
          ))}
        </pre>
      )}
    </div>
  );
}
