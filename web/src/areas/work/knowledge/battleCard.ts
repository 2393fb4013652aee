// A battle card's text read line by line into blocks: headings, rules, one
// list per run of "- " lines, one table per run of "|" lines, paragraphs.
// The blocks hold plain text only; the dialog builds elements from them.

export type Span = { kind: "text" | "bold" | "italic" | "code"; text: string };

export type CardBlock =
  | { kind: "heading"; level: 1 | 2 | 3; spans: Span[] }
  | { kind: "rule" }
  | { kind: "list"; items: Span[][] }
  | { kind: "table"; header: Span[][]; rows: Span[][][] }
  | { kind: "paragraph"; spans: Span[] };

// At one position "**" is tried before "*"; the earliest match from the left wins.
const INLINE = /\*\*(.+?)\*\*|\*(.+?)\*|`(.+?)`/;

/** Bold, italic and code marks; the text between marks is kept as it is. */
export function parseInline(line: string): Span[] {
  const spans: Span[] = [];
  let rest = line;
  for (;;) {
    const m = INLINE.exec(rest);
    if (!m) break;
    if (m.index > 0) spans.push({ kind: "text", text: rest.slice(0, m.index) });
    if (m[1] !== undefined) spans.push({ kind: "bold", text: m[1] });
    else if (m[2] !== undefined) spans.push({ kind: "italic", text: m[2] });
    else spans.push({ kind: "code", text: m[3] as string });
    rest = rest.slice(m.index + m[0].length);
  }
  if (rest !== "") spans.push({ kind: "text", text: rest });
  return spans;
}

const SEPARATOR = /^\|[\s|:-]*\|$/;

function tableCells(line: string): Span[][] {
  return line
    .split("|")
    .filter((p) => p !== "")
    .map((p) => parseInline(p.trim()));
}

function tableBlock(lines: string[]): CardBlock | null {
  const rows = lines
    .filter((l) => !SEPARATOR.test(l.trim()))
    .map(tableCells)
    .filter((cells) => cells.length > 0);
  const [header, ...body] = rows;
  return header ? { kind: "table", header, rows: body } : null;
}

const HEADINGS: readonly [string, 1 | 2 | 3][] = [
  ["### ", 3],
  ["## ", 2],
  ["# ", 1],
];

export function parseBattleCard(text: string): CardBlock[] {
  const lines = text.split(/\r?\n/);
  const blocks: CardBlock[] = [];
  let i = 0;
  while (i < lines.length) {
    const line = lines[i] as string;
    if (line.startsWith("- ")) {
      const items: Span[][] = [];
      while (i < lines.length && (lines[i] as string).startsWith("- ")) items.push(parseInline((lines[i++] as string).slice(2)));
      blocks.push({ kind: "list", items });
      continue;
    }
    if (line.startsWith("|")) {
      const run: string[] = [];
      while (i < lines.length && (lines[i] as string).startsWith("|")) run.push(lines[i++] as string);
      const table = tableBlock(run);
      if (table) blocks.push(table);
      continue;
    }
    i++;
    const trimmed = line.trim();
    if (trimmed === "") continue;
    if (trimmed === "---" || trimmed === "***") {
      blocks.push({ kind: "rule" });
      continue;
    }
    const heading = HEADINGS.find(([marker]) => line.startsWith(marker));
    if (heading) blocks.push({ kind: "heading", level: heading[1], spans: parseInline(line.slice(heading[0].length)) });
    else blocks.push({ kind: "paragraph", spans: parseInline(line) });
  }
  return blocks;
}
