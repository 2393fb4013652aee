// Which grammar draws a language id, and how that grammar is loaded. Each
// grammar is its own chunk, fetched the first time a text of its language
// is highlighted; a grammar pulls in those it builds on.

const GRAMMARS = import.meta.glob<{ default: unknown }>("/node_modules/refractor/lang/*.js");

const grammarPath = (name: string) => `/node_modules/refractor/lang/${name}.js`;

// Our ids, and the short names people write after a code fence, mapped to
// the grammar's own name.
const TO_PRISM: Readonly<Record<string, string>> = {
  typescriptreact: "tsx",
  javascriptreact: "jsx",
  shell: "bash",
  sh: "bash",
  zsh: "bash",
  xml: "markup",
  html: "markup",
  svg: "markup",
  plaintext: "text",
  js: "javascript",
  ts: "typescript",
  py: "python",
  rb: "ruby",
  rs: "rust",
  yml: "yaml",
  md: "markdown",
  cs: "csharp",
  kt: "kotlin",
  hs: "haskell",
  dockerfile: "docker",
  objc: "objectivec",
};

/** The highlighter's language for one of our ids; "text" (plain) when it knows none. */
export function prismLanguage(id: string): string {
  const mapped = Object.hasOwn(TO_PRISM, id) ? TO_PRISM[id]! : id;
  return Object.hasOwn(GRAMMARS, grammarPath(mapped)) ? mapped : "text";
}

/** The grammar module of a language the highlighter knows (see `prismLanguage`). */
export async function loadGrammar(language: string): Promise<unknown> {
  const load = GRAMMARS[grammarPath(language)];
  if (!load) throw new Error(`no grammar for ${language}`);
  return (await load()).default;
}
