import { useEffect, useMemo, useState, type CSSProperties, type ReactNode } from "react";
import { highlight, recentlyHighlighted } from "./highlight";
import { prismLanguage } from "./languages";
import { decodeLine, plainLines, type Token, type TokenLine } from "./tokenLines";
import "./code-theme.css";

export interface HighlightedLines {
  lines: TokenLine[];
  /** False while the plain lines stand in for the highlighted ones. */
  highlighted: boolean;
}

/**
 * A text's lines: plain at first, highlighted once the highlighter (and the
 * language's grammar) has loaded and worked through the text.
 */
export function useHighlightedLines(code: string, languageId: string): HighlightedLines {
  const plain = useMemo(() => plainLines(code), [code]);
  const [done, setDone] = useState<{ code: string; languageId: string; lines: TokenLine[] } | null>(null);
  const known = done && done.code === code && done.languageId === languageId ? done.lines : recentlyHighlighted(code, languageId);
  useEffect(() => {
    if (known) return;
    let live = true;
    highlight(code, languageId).then(
      (lines) => live && setDone({ code, languageId, lines }),
      (e) => console.warn("[highlight] left as plain text", e),
    );
    return () => {
      live = false;
    };
  }, [code, languageId, known]);
  return known ? { lines: known, highlighted: true } : { lines: plain, highlighted: false };
}

function tokens(list: readonly Token[]): ReactNode[] {
  return list.map((t, i) =>
    typeof t === "string" ? (
      t
    ) : (
      <span key={i} className={t.c}>
        {tokens(t.k)}
      </span>
    ),
  );
}

/** One line's tokens; an empty line keeps its height. */
export function LineTokens({ line }: { line: TokenLine }) {
  const decoded = decodeLine(line);
  return <>{decoded.length > 0 ? tokens(decoded) : " "}</>;
}

export interface HighlightedCodeProps {
  code: string;
  language: string;
  lineNumbers?: boolean;
  /** Long lines wrap instead of scrolling sideways. */
  wrap?: boolean;
  /** The scheme's own background, padding and rounding. */
  block?: boolean;
  /** A scheme fixed for this text; without it the scheme follows the document's theme. */
  scheme?: "light" | "dark";
  className?: string;
  style?: CSSProperties;
}

/** A whole text, highlighted, optionally with line numbers. */
export function HighlightedCode({ code, language, lineNumbers = false, wrap = false, block = false, scheme, className, style }: HighlightedCodeProps) {
  const { lines, highlighted } = useHighlightedLines(code, language);
  return (
    <pre
      className={["druvo-hl", block ? "druvo-hl-block" : "", className ?? ""].filter(Boolean).join(" ")}
      data-language={prismLanguage(language)}
      data-highlighted={highlighted}
      data-wrap={wrap}
      data-scheme={scheme}
      style={wrap ? { whiteSpace: "pre-wrap", ...style } : style}
    >
      <code>
        {lineNumbers
          ? lines.map((line, i) => (
              <div key={i} className="druvo-hl-row">
                <span className="druvo-hl-no">{i + 1}</span>
                <span className="druvo-hl-text">
                  <LineTokens line={line} />
                </span>
              </div>
            ))
          : lines.map((line, i) => (
              <span key={i}>
                {i > 0 && "\n"}
                {tokens(decodeLine(line))}
              </span>
            ))}
      </code>
    </pre>
  );
}
