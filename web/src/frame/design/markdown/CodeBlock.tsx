import { useEffect, useRef, useState } from "react";
import { HighlightedCode } from "../code";
import { documentIsDark } from "../theme";

export interface CodeBlockProps {
  language: string;
  code: string;
}

const COPIED_MS = 2000;

export function CodeBlock({ language, code }: CodeBlockProps) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (timer.current) clearTimeout(timer.current);
  }, []);

  // The scheme follows the document's theme at the time the block is drawn.
  const background = documentIsDark() ? "hsl(220, 13%, 18%)" : "hsl(230, 1%, 98%)";

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(code);
    } catch (err) {
      console.warn("[CodeBlock] copy failed", err);
      return;
    }
    setCopied(true);
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  return (
    <div className="md-codeblock" data-language={language} style={{ background }}>
      <div className="md-codeblock-head">
        <span className="md-codeblock-lang">{language}</span>
        <button type="button" className="md-codeblock-copy" onClick={copy}>
          {copied ? "Copied!" : "Copy"}
        </button>
      </div>
      <HighlightedCode code={code} language={language} style={{ padding: 12, fontSize: 12, overflow: "auto" }} />
    </div>
  );
}
