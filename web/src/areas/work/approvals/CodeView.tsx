// Loaded on first use: the highlighter stays out of the start-up chunk.
import { HighlightedCode } from "../../../frame/design/code";

export default function CodeView({ code, language, maxHeight }: { code: string; language: "typescript" | "json"; maxHeight: number }) {
  return (
    <div data-testid="code-view" data-language={language} className="ap-code" style={{ maxHeight }}>
      <HighlightedCode code={code} language={language} lineNumbers wrap block className="approval-code" />
    </div>
  );
}
