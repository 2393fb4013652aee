// Which texts of an agent's Markdown are workspace file paths.

const extensions = "md|ts|tsx|js|jsx|json|txt|html|csv|py|rs|go|yaml|yml|sh|sql|css|mdx";

const inlineCodePath = new RegExp(`^(?:[A-Za-z0-9_.-]+/)+[A-Za-z0-9_.-]+\\.(?:${extensions})$`);

// Stands at the start or after whitespace or ":", ends before whitespace, ",", "." or the end.
const plainTextPath = new RegExp(`(?<=^|[\\s:])(?:quorvex|scripts|apps|convex)/[A-Za-z0-9_./-]*\\.(?:${extensions})(?=$|[\\s,.])`, "g");

/** Inline code whose whole text is a relative file path with a folder. */
export function isInlineCodePath(text: string): boolean {
  return inlineCodePath.test(text);
}

export type TextPiece = { kind: "text"; text: string } | { kind: "path"; path: string };

/** Splits plain text into runs of text and the workspace paths found in it. */
export function splitWorkspacePaths(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  let last = 0;
  for (const match of text.matchAll(plainTextPath)) {
    const start = match.index ?? 0;
    if (start > last) pieces.push({ kind: "text", text: text.slice(last, start) });
    pieces.push({ kind: "path", path: match[0] });
    last = start + match[0].length;
  }
  if (last < text.length) pieces.push({ kind: "text", text: text.slice(last) });
  return pieces;
}
