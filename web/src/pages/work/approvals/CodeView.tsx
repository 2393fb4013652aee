// Loaded on first use: the highlighter stays out of the start-up chunk.
import { Prism as SyntaxHighlighter } from "react-syntax-highlighter";
import { oneDark, oneLight } from "react-syntax-highlighter/dist/esm/styles/prism";
import { useThemeTokens } from "../../../frame/design";

export default function CodeView({ code, language, maxHeight }: { code: string; language: "typescript" | "json"; maxHeight: number }) {
  const t = useThemeTokens();
  return (
    <div data-testid="code-view" data-language={language} style={{ maxHeight, overflow: "auto", borderRadius: 8, border: `1px solid ${t.line}` }}>
      <SyntaxHighlighter
        language={language}
        style={t.dark ? oneDark : oneLight}
        showLineNumbers
        wrapLongLines
        customStyle={{ margin: 0, fontSize: 12 }}
        lineNumberStyle={{ minWidth: 32, opacity: 0.5 }}
      >
        {code}
      </SyntaxHighlighter>
    </div>
  );
}
