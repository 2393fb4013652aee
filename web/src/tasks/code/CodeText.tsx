import { HighlightedCode } from "../../frame/design/code";

export interface CodeTextProps {
  code: string;
  language: string;
  wrap?: boolean;
}

/** A whole text with line numbers, highlighted. */
export function CodeText({ code, language, wrap = false }: CodeTextProps) {
  return <HighlightedCode code={code} language={language} lineNumbers wrap={wrap} style={{ padding: 12, fontSize: 12, flex: 1, overflow: "auto" }} />;
}
