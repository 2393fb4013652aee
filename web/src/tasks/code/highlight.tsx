import { memo } from "react";
import { Prism as SyntaxHighlighter } from "react-syntax-highlighter";
import { oneDark, oneLight } from "react-syntax-highlighter/dist/esm/styles/prism";
import { documentIsDark } from "../../frame/design";

// The highlighter behind the language ids of the deliverables and the code
// review: our ids mapped to the highlighter's; an id it does not know is
// shown as plain text.

const TO_PRISM: Readonly<Record<string, string>> = {
  typescriptreact: "tsx",
  javascriptreact: "jsx",
  shell: "bash",
  xml: "markup",
  html: "markup",
  plaintext: "text",
};

const SUPPORTED = new Set<string>(SyntaxHighlighter.supportedLanguages);

/** The highlighter's language for one of our ids; "text" (plain) when it knows none. */
export function prismLanguage(id: string): string {
  const mapped = Object.hasOwn(TO_PRISM, id) ? TO_PRISM[id]! : id;
  return SUPPORTED.has(mapped) ? mapped : "text";
}

/** The One Light or One Dark scheme, by the document's dark mode when drawn. */
export const codeScheme = () => (documentIsDark() ? oneDark : oneLight);

export interface CodeTextProps {
  code: string;
  language: string;
  wrap?: boolean;
}

/** A whole text with line numbers, highlighted. */
export function CodeText({ code, language, wrap = false }: CodeTextProps) {
  return (
    <SyntaxHighlighter
      language={prismLanguage(language)}
      style={codeScheme()}
      showLineNumbers
      wrapLongLines={wrap}
      customStyle={{ margin: 0, padding: 12, fontSize: 12, lineHeight: 1.5, background: "transparent", flex: 1, overflow: "auto" }}
      codeTagProps={{ style: { background: "transparent", fontSize: 12 } }}
    >
      {code}
    </SyntaxHighlighter>
  );
}

/** One line highlighted by itself; an empty line is drawn as one blank. */
export const LineCode = memo(function LineCode({ line, language }: { line: string; language: string }) {
  return (
    <SyntaxHighlighter
      language={prismLanguage(language)}
      style={codeScheme()}
      PreTag="span"
      CodeTag="span"
      customStyle={{ margin: 0, padding: 0, background: "transparent", display: "inline", whiteSpace: "pre" }}
      codeTagProps={{ style: { background: "transparent" } }}
    >
      {line === "" ? " " : line}
    </SyntaxHighlighter>
  );
});
