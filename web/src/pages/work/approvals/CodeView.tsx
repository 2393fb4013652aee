// Loaded on first use: the highlighter stays out of the start-up chunk.
import { useThemeTokens } from "../../../frame/design";
import { HighlightedCode } from "../../../frame/design/code";

export default function CodeView({ code, language, maxHeight }: { code: string; language: "typescript" | "json"; maxHeight: number }) {
  const t = useThemeTokens();
  return (
    <div data-testid="code-view" data-language={language} style={{ maxHeight, overflow: "auto", borderRadius: 8, border: `1px solid ${t.line}` }}>
      <HighlightedCode code={code} language={language} lineNumbers wrap block className="approval-code" style={{ fontSize: 12 }} />
    </div>
  );
}
