import { useState } from "react";
import { Button, useFlash } from "../../../frame/design";
import { lineCount } from "./model";
import "./agents.css";

const COPIED_MS = 1500;

/** A multi-line execution block: folded by default, numbered lines when open, and a copy button. */
export function ExecutionBlockView({ content }: { content: string }) {
  const [open, setOpen] = useState(false);
  const [copied, flash] = useFlash<boolean>(COPIED_MS);
  const lines = content.split(/\r?\n/);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(content);
      flash(true);
    } catch {
      // Without clipboard access the button stays as it was.
    }
  };

  return (
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- keeps the block's presses from closing the row around it
    <div data-testid="execution-block" onClick={(e) => e.stopPropagation()} className="act-block">
      <div className="act-block-head">
        <Button className="act-block-fold" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
          {open ? "▼" : "▶"} {lineCount(content)} lines
        </Button>
        <Button className="act-block-copy" title="Copy to clipboard" onClick={() => void copy()}>
          {copied ? "✓ Copied" : "Copy"}
        </Button>
      </div>
      {open && (
        <pre className="act-block-lines">
          {lines.map((line, i) => (
            <div key={i} className="act-block-line">
              <span className="act-block-number">{i + 1}</span>
              <span className="act-block-text">{line}</span>
            </div>
          ))}
        </pre>
      )}
    </div>
  );
}
