// The highlighter itself: loaded on first use, with each language's grammar
// loaded when a text of it is first highlighted.
import { refractor } from "refractor/core";
import { loadGrammar, prismLanguage } from "./languages";
import { plainLines, tokenLines, type TokenLine, type TreeNode } from "./tokenLines";

type Syntax = Parameters<typeof refractor.register>[0];

const loading = new Map<string, Promise<void>>();

function ensureGrammar(language: string): Promise<void> {
  let p = loading.get(language);
  if (!p) {
    p = loadGrammar(language).then((syntax) => refractor.register(syntax as Syntax));
    loading.set(language, p);
  }
  return p;
}

/** The lines of a text highlighted in one of our language ids; plain lines for a language without a grammar. */
export async function highlightLines(code: string, languageId: string): Promise<TokenLine[]> {
  const language = prismLanguage(languageId);
  if (language === "text") return plainLines(code);
  await ensureGrammar(language);
  return tokenLines(refractor.highlight(code, language) as TreeNode);
}
