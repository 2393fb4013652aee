// The file viewer's fallback when the database knows no file of that path:
// the helper endpoints of whatever serves the web build. Inside the desktop
// there is no such server; an HTML answer or a failure counts as none.
import { type WorkspaceFile, callMessage } from "../../../frame/backend";

export type FileSource = "DB" | "disk";

export type DiskAnswer = { file: WorkspaceFile; source: "disk" } | { error: string };

const NOT_FOUND = "File not found";
const WORKSPACE_PREFIX = "quorvex/workspaces/";

const segments = (path: string) => path.split(/[/\\]/);

/** A path that climbs out of its folder ("..", with either slash) is never asked for. */
export const climbsOut = (path: string) => segments(path).includes("..");

/** The address of the file server's copy: the path less its workspace prefix, each segment percent-encoded. */
export function workspaceFilesUrl(path: string): string {
  const rest = path.startsWith(WORKSPACE_PREFIX) ? path.slice(WORKSPACE_PREFIX.length) : path;
  return `/__workspace-files/${rest.split("/").map(encodeURIComponent).join("/")}`;
}

export const workspaceReadUrl = (path: string) => `/__workspace/read?path=${encodeURIComponent(path)}`;

export const lastSegment = (path: string) => segments(path).filter(Boolean).pop() ?? path;

function fileFromJson(json: unknown, path: string): WorkspaceFile | undefined {
  if (!json || typeof json !== "object") return undefined;
  const j = json as Record<string, unknown>;
  if (typeof j.content !== "string") return undefined;
  return {
    content: j.content,
    filename: typeof j.filename === "string" ? j.filename : lastSegment(path),
    path: typeof j.path === "string" ? j.path : path,
    size: typeof j.size === "number" ? j.size : j.content.length,
  };
}

/** Asks the two helper endpoints in turn. */
export async function readFromDisk(path: string, fetchImpl: typeof fetch = fetch): Promise<DiskAnswer> {
  if (climbsOut(path)) return { error: NOT_FOUND };
  try {
    const res = await fetchImpl(workspaceReadUrl(path));
    if (!(res.headers.get("content-type") ?? "").includes("text/html")) {
      const json: unknown = await res.json();
      if (res.ok) {
        const file = fileFromJson(json, path);
        if (file) return { file, source: "disk" };
      } else {
        const error = (json as { error?: unknown } | null)?.error;
        return { error: typeof error === "string" && error ? error : NOT_FOUND };
      }
    }
  } catch {
    // No server, or no JSON: the file server is next.
  }
  try {
    const res = await fetchImpl(workspaceFilesUrl(path));
    if (!res.ok) return { error: NOT_FOUND };
    const text = await res.text();
    if (/^\s*(?:<!DOCTYPE|<html)/i.test(text)) return { error: NOT_FOUND };
    return { file: { content: text, filename: lastSegment(path), path, size: text.length }, source: "disk" };
  } catch (e) {
    return { error: callMessage(e, "Network error") };
  }
}

/** "(<size/1024 with one decimal> KB)". */
export const sizeLabel = (size: number) => `(${(size / 1024).toFixed(1)} KB)`;

/** The file name less its last extension, for exports and Google Docs. */
export const withoutExtension = (name: string) => name.replace(/\.[^./]*$/, "") || name;

/** Whether the viewer renders the file as Markdown. */
export const isMarkdownFile = (name: string) => /\.(?:md|mdx)$/i.test(name);
