// The code review's rules: status badges, language ids, the lines of a pane
// and its comments, comment counts and the files of collaborative tracks.
// No React here.
import type { ReviewComment, TaskTracks } from "../../../frame/backend";

export type BadgeColour = "green" | "amber" | "red" | "blue";

const BADGES: Readonly<Record<string, { label: string; colour: BadgeColour }>> = {
  A: { label: "A", colour: "green" },
  M: { label: "M", colour: "amber" },
  D: { label: "D", colour: "red" },
  R: { label: "R", colour: "blue" },
};

/** A file's status badge; any status but the four letters is drawn as "M". */
export function gitStatusBadges(status: string): { label: string; colour: BadgeColour } {
  return Object.hasOwn(BADGES, status) ? BADGES[status]! : BADGES.M!;
}

/** What follows the last "." of the path, lower-cased; a path without a dot is its own extension. */
export function extensionOf(path: string): string {
  const dot = path.lastIndexOf(".");
  return (dot < 0 ? path : path.slice(dot + 1)).toLowerCase();
}

const DIFF_LANGUAGES: Readonly<Record<string, string>> = {
  ts: "typescript",
  tsx: "typescript",
  js: "javascript",
  jsx: "javascript",
  json: "json",
  md: "markdown",
  css: "css",
  scss: "scss",
  html: "html",
  graphql: "graphql",
  py: "python",
  rs: "rust",
  go: "go",
  yaml: "yaml",
  yml: "yaml",
  toml: "toml",
  sh: "shell",
  sql: "sql",
  svg: "xml",
  xml: "xml",
};

const COLLAB_LANGUAGES: Readonly<Record<string, string>> = {
  ts: "typescript",
  tsx: "tsx",
  js: "javascript",
  jsx: "jsx",
  rs: "rust",
  py: "python",
  sh: "bash",
  json: "json",
  md: "markdown",
  css: "css",
  html: "html",
  yml: "yaml",
  yaml: "yaml",
  toml: "toml",
};

const lookup = (table: Readonly<Record<string, string>>, path: string, fallback: string) => {
  const ext = extensionOf(path);
  return Object.hasOwn(table, ext) ? table[ext]! : fallback;
};

export const diffLanguageMap = (path: string) => lookup(DIFF_LANGUAGES, path, "plaintext");
export const collabLanguageMap = (path: string) => lookup(COLLAB_LANGUAGES, path, "text");

/** The lines of a text; one that ends with a line break has one more, empty, line. */
export const codeLines = (code: string) => code.split(/\r?\n/);

/** The comments of each line number. */
export function commentsByLine(comments: readonly ReviewComment[]): Map<number, ReviewComment[]> {
  const byLine = new Map<number, ReviewComment[]>();
  for (const c of comments) byLine.set(c.lineNumber, [...(byLine.get(c.lineNumber) ?? []), c]);
  return byLine;
}

export const commentsOfFile = (comments: readonly ReviewComment[], path: string) => comments.filter((c) => c.filePath === path);

export const unresolvedCount = (comments: readonly ReviewComment[]) => comments.filter((c) => !c.resolved).length;

/** "<n> comment" or "<n> comments". */
export const commentsLabel = (n: number) => `${n} comment${n === 1 ? "" : "s"}`;

/** The folder part of a path: everything before the last "/". */
export const folderOf = (path: string) => {
  const at = path.lastIndexOf("/");
  return at < 0 ? "" : path.slice(0, at);
};

export interface CollabCodeFile {
  path: string;
  content: string;
  track: string;
}

/** Every file deliverable with a path, track by track, in order. */
export function collabFiles(tracks: TaskTracks | null | undefined): CollabCodeFile[] {
  const out: CollabCodeFile[] = [];
  for (const t of tracks?.tracks ?? []) {
    for (const d of t.execution?.deliverables ?? []) {
      if (d.type !== "file" || !d.path) continue;
      out.push({ path: d.path, content: d.content || "// No content available", track: t.name || t.id || "unknown" });
    }
  }
  return out;
}
