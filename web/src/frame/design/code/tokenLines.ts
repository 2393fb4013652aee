// A highlighted text cut into its lines. The highlighter answers one tree
// for the whole text, so that a block comment or a long string keeps its
// colour across lines; each line here reopens the tokens it lies inside.
//
// A line is kept as one string, so that a long file's lines cross from a
// worker cheaply: "\u0001class\u0002" opens a token, "\u0003" closes it,
// and a text character from "\u0000" to "\u0003" is written after a "\u0000".

/** A token of a line, decoded: plain text, or a span of class names around more tokens. */
export type Token = string | { c: string; k: Token[] };
/** A line, encoded. */
export type TokenLine = string;

/** The parts of the highlighter's tree this needs (a hast tree). */
export interface TreeNode {
  type: string;
  value?: string;
  properties?: { className?: unknown };
  children?: TreeNode[];
}

const OPEN = "\u0001";
const CLASS_END = "\u0002";
const CLOSE = "\u0003";
const ESCAPE = "\u0000";

// eslint-disable-next-line no-control-regex -- the marks this module escapes are these control characters
const escapeText = (text: string) => text.replace(/[\u0000-\u0003]/g, (c) => ESCAPE + c);

const classOf = (node: TreeNode) => {
  const c = node.properties?.className;
  return Array.isArray(c) ? c.join(" ") : typeof c === "string" ? c : "";
};

/** The lines of a highlighted tree: one more than the line breaks of its text. */
export function tokenLines(root: TreeNode): TokenLine[] {
  const lines: TokenLine[] = [];
  const open: string[] = [];
  let line = "";
  const walk = (nodes: readonly TreeNode[]) => {
    for (const node of nodes) {
      if (node.type === "text") {
        const parts = (node.value ?? "").split(/\r?\n/);
        for (let i = 0; i < parts.length; i++) {
          if (i > 0) {
            lines.push(line + CLOSE.repeat(open.length));
            line = open.map((c) => OPEN + c + CLASS_END).join("");
          }
          line += escapeText(parts[i]!);
        }
      } else if (node.type === "element") {
        // eslint-disable-next-line no-control-regex -- the marks this module escapes are these control characters
        const c = classOf(node).replace(/[\u0000-\u0003]/g, "");
        open.push(c);
        line += OPEN + c + CLASS_END;
        walk(node.children ?? []);
        open.pop();
        line += CLOSE;
      }
    }
  };
  walk(root.children ?? []);
  lines.push(line);
  return lines;
}

/** The lines of a text not (yet) highlighted. */
export function plainLines(code: string): TokenLine[] {
  const lines = code.split(/\r?\n/);
  // eslint-disable-next-line no-control-regex -- the marks this module escapes are these control characters
  return /[\u0000-\u0003]/.test(code) ? lines.map(escapeText) : lines;
}

/** A line's tokens; spans left empty where a token ended at a line break are dropped. */
export function decodeLine(line: TokenLine): Token[] {
  const root: Token[] = [];
  const stack: Token[][] = [root];
  let text = "";
  const flush = () => {
    if (text) stack[stack.length - 1]!.push(text);
    text = "";
  };
  for (let i = 0; i < line.length; i++) {
    const ch = line[i]!;
    if (ch === ESCAPE) text += line[++i] ?? "";
    else if (ch === OPEN) {
      flush();
      const end = line.indexOf(CLASS_END, i);
      const span = { c: line.slice(i + 1, end), k: [] as Token[] };
      stack[stack.length - 1]!.push(span);
      stack.push(span.k);
      i = end;
    } else if (ch === CLOSE) {
      flush();
      const done = stack.pop()!;
      const parent = stack[stack.length - 1]!;
      if (done.length === 0) parent.pop();
    } else text += ch;
  }
  flush();
  return root;
}
