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

  // The scheme follows the document's theme at the time the block is drawn.
  const background = documentIsDark() ? "hsl(220, 13%, 18%)" : "hsl(230, 1%, 98%)";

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
      <HighlightedCode code={code} language={language} style={{ padding: 12, fontSize: 12, overflow: "auto" }} />
    </div>
  );
}
