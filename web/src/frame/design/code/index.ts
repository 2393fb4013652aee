export { HighlightedCode, LineTokens, useHighlightedLines, type HighlightedCodeProps, type HighlightedLines } from "./HighlightedCode";
export { prismLanguage } from "./languages";
export { decodeLine, plainLines, tokenLines, type Token, type TokenLine } from "./tokenLines";
