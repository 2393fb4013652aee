// How a Markdown text becomes the paragraphs of a Word document: one rule
// per line, the first that matches. Pure: the Word library's objects are
// made from these in wordExport.ts.

export type RunStyle = "plain" | "bold" | "italic" | "code";

export interface Run {
  text: string;
  style: RunStyle;
}

export type WordParagraph =
  | { kind: "code"; text: string }
  | { kind: "heading"; level: 1 | 2 | 3; text: string }
  | { kind: "rule" }
  | { kind: "quote"; text: string }
  | { kind: "bullet"; runs: Run[] }
  | { kind: "numbered"; runs: Run[] }
  | { kind: "empty" }
  | { kind: "text"; runs: Run[] };

// "**bold**", "*italic*" or "`code`": the earliest match, the shortest.
const INLINE = /\*\*(.+?)\*\*|\*(.+?)\*|`(.+?)`/g;

/** A line cut into plain, bold, italic and code runs; a line without any is one plain run. */
export function inlineRuns(line: string): Run[] {
  const runs: Run[] = [];
  let last = 0;
  for (const m of line.matchAll(INLINE)) {
    const at = m.index ?? 0;
    if (at > last) runs.push({ text: line.slice(last, at), style: "plain" });
    if (m[1] !== undefined) runs.push({ text: m[1], style: "bold" });
    else if (m[2] !== undefined) runs.push({ text: m[2], style: "italic" });
    else runs.push({ text: m[3]!, style: "code" });
    last = at + m[0].length;
  }
  if (last < line.length || runs.length === 0) runs.push({ text: line.slice(last), style: "plain" });
  return runs;
}

/** The paragraphs of the text. A code block still open at the end is closed there. */
export function wordParagraphs(markdown: string): WordParagraph[] {
  const out: WordParagraph[] = [];
  let code: string[] | null = null;
  const closeCode = () => {
    for (const text of code ?? []) out.push({ kind: "code", text });
    out.push({ kind: "empty" });
    code = null;
  };
  for (const line of markdown.split("\n")) {
    if (line.startsWith("```")) {
      if (code) closeCode();
      else code = [];
      continue;
    }
    if (code) {
      code.push(line);
      continue;
    }
    let m: RegExpExecArray | null;
    if ((m = /^# (.+)$/.exec(line))) out.push({ kind: "heading", level: 1, text: m[1]! });
    else if ((m = /^## (.+)$/.exec(line))) out.push({ kind: "heading", level: 2, text: m[1]! });
    else if ((m = /^### (.+)$/.exec(line))) out.push({ kind: "heading", level: 3, text: m[1]! });
    else if (line.trim() === "---") out.push({ kind: "rule" });
    else if ((m = /^> (.+)$/.exec(line))) out.push({ kind: "quote", text: m[1]! });
    else if ((m = /^[-*] (.+)$/.exec(line))) out.push({ kind: "bullet", runs: inlineRuns(m[1]!) });
    else if ((m = /^\d+\. (.+)$/.exec(line))) out.push({ kind: "numbered", runs: inlineRuns(m[1]!) });
    else if (line.trim() === "") out.push({ kind: "empty" });
    else out.push({ kind: "text", runs: inlineRuns(line) });
  }
  if (code) closeCode();
  return out;
}
