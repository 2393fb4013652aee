// A highlighted text cut into its lines. The highlighter answers one tree
// for the whole text, so that a block comment or a long string keeps its
// colour across lines; each line here reopens the tokens it lies inside.
// The result is plain data: it crosses from a worker as it is.

/** A token of a line: plain text, or a span of class names around more tokens. */
export type Token = string | { c: string; k: Token[] };
export type TokenLine = Token[];

/** The parts of the highlighter's tree this needs (a hast tree). */
export interface TreeNode {
  type: string;
  value?: string;
  properties?: { className?: unknown };
  children?: TreeNode[];
}

const classOf = (node: TreeNode) => {
  const c = node.properties?.className;
  return Array.isArray(c) ? c.join(" ") : typeof c === "string" ? c : "";
};

/** The lines of a highlighted tree: one more than the line breaks of its text. */
export function tokenLines(root: TreeNode): TokenLine[] {
  const lines: TokenLine[] = [];
  // The spans open on the current line, outermost first, each beside its source node.
  let open: { node: TreeNode; span: { c: string; k: Token[] } }[] = [];
  let line: TokenLine = [];

  const target = (path: readonly TreeNode[]): Token[] => {
    let keep = 0;
    while (keep < open.length && keep < path.length && open[keep]!.node === path[keep]) keep++;
    open = open.slice(0, keep);
    for (let i = keep; i < path.length; i++) {
      const span = { c: classOf(path[i]!), k: [] as Token[] };
      (i === 0 ? line : open[i - 1]!.span.k).push(span);
      open.push({ node: path[i]!, span });
    }
    return path.length === 0 ? line : open[path.length - 1]!.span.k;
  };

  const text = (value: string, path: readonly TreeNode[]) => {
    const parts = value.split(/\r?\n/);
    parts.forEach((part, i) => {
      if (i > 0) {
        lines.push(line);
        line = [];
        open = [];
      }
      if (part) target(path).push(part);
    });
  };

  const walk = (nodes: readonly TreeNode[], path: TreeNode[]) => {
    for (const node of nodes) {
      if (node.type === "text") text(node.value ?? "", path);
      else if (node.type === "element") walk(node.children ?? [], [...path, node]);
    }
  };
  walk(root.children ?? [], []);
  lines.push(line);
  return lines;
}

/** The lines of a text not (yet) highlighted. */
export const plainLines = (code: string): TokenLine[] => code.split(/\r?\n/).map((l) => (l ? [l] : []));
