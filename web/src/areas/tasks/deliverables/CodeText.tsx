import { HighlightedCode } from "../../../frame/design/code";
import "./deliverables.css";

export interface CodeTextProps {
  code: string;
  language: string;
  wrap?: boolean;
}

/** A whole text with line numbers, highlighted. */
export function CodeText({ code, language, wrap = false }: CodeTextProps) {
  return <HighlightedCode code={code} language={language} lineNumbers wrap={wrap} className="dlv-whole-code" />;
}
