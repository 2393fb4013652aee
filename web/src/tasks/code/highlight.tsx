import type { CSSProperties, ReactNode } from "react";
import { Prism as SyntaxHighlighter } from "react-syntax-highlighter";
import { oneDark, oneLight } from "react-syntax-highlighter/dist/esm/styles/prism";
import { documentIsDark } from "../../frame/design/theme";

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

/** A node of the highlighter's token tree. */
export interface TokenNode {
  type: string;
  value?: string | number;
  tagName?: string;
  properties?: { className?: string[] };
  children?: TokenNode[];
}

type Stylesheet = Record<string, CSSProperties>;

// One merged style per scheme and class list: long files repeat a few dozen
// of them thousands of times.
const styleCache = new WeakMap<Stylesheet, Map<string, CSSProperties>>();

function tokenStyle(stylesheet: Stylesheet, classNames: readonly string[]): CSSProperties {
  let byClasses = styleCache.get(stylesheet);
  if (!byClasses) styleCache.set(stylesheet, (byClasses = new Map()));
  const key = classNames.join(" ");
  let style = byClasses.get(key);
  if (!style) {
    style = Object.assign({}, ...classNames.filter((c) => c !== "token").map((c) => stylesheet[c]));
    byClasses.set(key, style!);
  }
  return style!;
}

/** The React elements of a token tree, coloured by the scheme. */
export function renderTokens(nodes: readonly TokenNode[] | undefined, stylesheet: Stylesheet): ReactNode[] {
  return (nodes ?? []).map((node, i) => {
    if (node.type === "text") return node.value === undefined ? null : String(node.value);
    const classNames = node.properties?.className ?? [];
    return (
      <span key={i} style={tokenStyle(stylesheet, classNames)}>
        {renderTokens(node.children, stylesheet)}
      </span>
    );
  });
}
