import { useState } from "react";
import { HighlightedCode } from "../code";
import { documentIsDark } from "../theme";
import { useFlash } from "../useFlash";

export interface CodeBlockProps {
  language: string;
  code: string;
}

const COPIED_MS = 2000;

export function CodeBlock({ language, code }: CodeBlockProps) {
  const [copied, flash] = useFlash<boolean>(COPIED_MS);

  // The whole scheme, ground and text, is the one of the document's theme
  // when the block is first drawn; a later theme change leaves it as it is.
  const [dark] = useState(documentIsDark);
  const background = dark ? "hsl(220, 13%, 18%)" : "hsl(230, 1%, 98%)";

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(code);
    } catch (err) {
      console.warn("[CodeBlock] copy failed", err);
      return;
    }
    flash(true);
  };

  return (
    <div className="md-codeblock" data-language={language} style={{ background }}>
      <div className="md-codeblock-head">
        <span className="md-codeblock-lang">{language}</span>
        <button type="button" className="md-codeblock-copy" onClick={copy}>
          {copied ? "Copied!" : "Copy"}
        </button>
      </div>
      <HighlightedCode code={code} language={language} scheme={dark ? "dark" : "light"} style={{ padding: 12, fontSize: 12, overflow: "auto" }} />
    </div>
  );
}
