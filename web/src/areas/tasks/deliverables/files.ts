// What a deliverable text carries: its fenced files, a rough class, one
// self-contained page assembled from its web files, and the summary of a
// Remotion video project. Pure functions of the text.
import { documentColors } from "../../../frame/design";

export interface DeliverableFile {
  path: string;
  content: string;
  language: string;
}

// A fence, an optional language word, an optional file name (title="…",
// title='…' or "// path", on the fence line or on its own line after it), a
// line break, the body up to the next fence.
const FENCE = /```(\w*)(?:[ \t\r\n]+(?:title=(?:"([^"\n]*)"|'([^'\n]*)')|\/\/[ \t]*(\S+)))?[ \t]*\r?\n([\s\S]*?)```/g;

/** A fresh copy of the fence pattern (it is global, so it keeps a position). */
export const fencePattern = () => new RegExp(FENCE.source, FENCE.flags);

const SNIPPET_EXT: Readonly<Record<string, string>> = { typescript: "ts", ts: "ts", tsx: "tsx", javascript: "js", js: "js", python: "py", py: "py" };

/** The fenced files of a text, in text order; unnamed ones become "snippet-<n>.<ext>". */
export function extractCodeBlocks(text: string): DeliverableFile[] {
  const files: DeliverableFile[] = [];
  let unnamed = 0;
  for (const m of text.matchAll(fencePattern())) {
    const word = m[1] ?? "";
    const language = word || "text";
    let path = m[2] ?? m[3] ?? m[4];
    if (!path) {
      unnamed += 1;
      path = `snippet-${unnamed}.${SNIPPET_EXT[word] ?? language}`;
    }
    files.push({ path, content: (m[5] ?? "").trim(), language });
  }
  return files;
}

/**
 * The text with some of its fenced blocks replaced: each edited block keeps
 * its opening line and gets the new body. Indexes count the blocks as
 * `extractCodeBlocks` lists them.
 */
export function replaceCodeBlocks(text: string, edits: ReadonlyMap<number, string>): string {
  const blocks = [...text.matchAll(fencePattern())];
  let out = text;
  for (let i = blocks.length - 1; i >= 0; i--) {
    const edit = edits.get(i);
    if (edit === undefined) continue;
    const m = blocks[i]!;
    const start = m.index ?? 0;
    const whole = m[0];
    const opening = whole.slice(0, whole.length - (m[5] ?? "").length - 3).replace(/\r?\n$/, "");
    out = `${out.slice(0, start)}${opening}\n${edit}\n\`\`\`${out.slice(start + whole.length)}`;
  }
  return out;
}

export type DeliverableClass = "code" | "marketing" | "plan" | "mixed";

const CODE_STARTS = ["import", "export", "const", "let", "var", "function", "class", "def ", "if ", "for ", "while ", "return "];
const MARKETING = [
  "subject line",
  "email",
  "headline",
  "copy",
  "cta",
  "call to action",
  "campaign",
  "social media",
  "post",
  "caption",
  "blog",
  "seo",
  "meta description",
];
const PLAN = ["## plan", "## step", "1.", "2.", "3.", "architecture", "implementation", "approach"];

const looksLikeCode = (line: string) => line.startsWith("  ") || line.startsWith("\t") || CODE_STARTS.some((w) => line.startsWith(w));

/** "code", "marketing", "plan" or "mixed": the first rule that holds. */
export function classifyDeliverable(text: string): DeliverableClass {
  const fences = text.match(/```/g)?.length ?? 0;
  const lines = text.split("\n");
  const codeShare = lines.filter(looksLikeCode).length / Math.max(1, lines.length);
  if (fences / 2 >= 3 || codeShare > 0.4) return "code";
  const lower = text.toLowerCase();
  if (MARKETING.filter((p) => lower.includes(p)).length >= 2) return "marketing";
  if (PLAN.filter((p) => lower.includes(p)).length >= 3) return "plan";
  return "mixed";
}

const pathEnds = (f: DeliverableFile, ...ends: string[]) => {
  const p = f.path.toLowerCase();
  return ends.some((e) => p.endsWith(e));
};

export function hasHtmlFiles(files: readonly DeliverableFile[]): boolean {
  return files.some((f) => ["html", "htm", "svg"].includes(f.language) || pathEnds(f, ".html", ".htm", ".svg"));
}

const isPage = (f: DeliverableFile) => f.language === "html" || pathEnds(f, ".html", ".htm");
const isStyle = (f: DeliverableFile) => f.language === "css" || pathEnds(f, ".css");
const isBundledScript = (f: DeliverableFile) => ["javascript", "js", "typescript", "ts"].includes(f.language) || pathEnds(f, ".js", ".ts");
const isPicture = (f: DeliverableFile) => f.language === "svg" || pathEnds(f, ".svg");

/** Puts `piece` before the first `marker`; false when the marker is not there. */
function insertBefore(page: string, marker: string, piece: string): string | undefined {
  const at = page.indexOf(marker);
  return at < 0 ? undefined : page.slice(0, at) + piece + page.slice(at);
}

/** One HTML page from the files: the page with the style sheets and scripts put in, an SVG page, or a bare page. */
export function bundleHtmlFiles(files: readonly DeliverableFile[]): string {
  const styles = files
    .filter(isStyle)
    .map((f) => `<style>/* ${f.path} */\n${f.content}</style>`)
    .join("\n");
  const scripts = files
    .filter(isBundledScript)
    .map((f) => `<script>/* ${f.path} */\n${f.content}</script>`)
    .join("\n");
  const page = files.find(isPage);
  if (page) {
    let html = page.content;
    if (styles) html = insertBefore(html, "</head>", `${styles}\n`) ?? insertBefore(html, "<body", `${styles}\n`) ?? `${styles}\n${html}`;
    if (scripts) html = insertBefore(html, "</body>", `${scripts}\n`) ?? `${html}\n${scripts}`;
    return html;
  }
  const picture = files.find(isPicture);
  if (picture) {
    return `<!DOCTYPE html><html><head><style>body{margin:0;display:flex;align-items:center;justify-content:center;min-height:100vh;background:${documentColors.pictureBg};}</style></head><body>${picture.content}</body></html>`;
  }
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">${styles}</head><body>\n${scripts}</body></html>`;
}

const REMOTION_SCRIPT_LANGS = ["tsx", "typescriptreact", "ts", "typescript", "jsx", "javascriptreact", "js", "javascript"];
const REMOTION_IMPORTS = [`from "remotion"`, `from 'remotion'`, `from "@remotion/`, `from '@remotion/`];

const importsRemotion = (f: DeliverableFile) => REMOTION_IMPORTS.some((s) => f.content.includes(s));

export function isRemotionDeliverable(files: readonly DeliverableFile[]): boolean {
  return files.some((f) => (REMOTION_SCRIPT_LANGS.includes(f.language) || pathEnds(f, ".tsx", ".ts", ".jsx", ".js")) && importsRemotion(f));
}

export interface Composition {
  name: string;
  durationInFrames?: number;
  fps?: number;
  width?: number;
  height?: number;
}

export interface RemotionInfo {
  compositions: Composition[];
  remotionFiles: DeliverableFile[];
  imports: string[];
}

const IMPORT_LIST = /import\s*\{([^}]*)\}\s*from\s*["'](?:remotion|@remotion\/[^"']+)["']/g;
const COMPOSITION_TAG = /<Composition\b([^>]*)>/g;
const SCENE_EXPORT = /export\s+(?:const|function)\s+([A-Za-z_$][\w$]*)/g;
const SCENE_WORDS = ["Scene", "Video", "Composition", "Sequence", "Intro", "Outro", "Slide"];

function numberAttribute(attributes: string, name: string): number | undefined {
  const m = new RegExp(`\\b${name}=\\{\\s*(\\d+)\\s*\\}`).exec(attributes);
  return m ? Number(m[1]) : undefined;
}

/** The compositions, Remotion files and imported names of a Remotion project. */
export function extractRemotionInfo(files: readonly DeliverableFile[]): RemotionInfo {
  const remotionFiles = files.filter(importsRemotion);
  const imports: string[] = [];
  const compositions: Composition[] = [];
  for (const f of remotionFiles) {
    for (const m of f.content.matchAll(IMPORT_LIST)) {
      for (const name of m[1]!.split(",").map((s) => s.trim())) if (name && !imports.includes(name)) imports.push(name);
    }
    for (const m of f.content.matchAll(COMPOSITION_TAG)) {
      const attributes = m[1]!;
      const id = /\bid=(?:"([^"]*)"|'([^']*)')/.exec(attributes);
      if (!id) continue;
      const c: Composition = { name: id[1] ?? id[2] ?? "" };
      for (const key of ["durationInFrames", "fps", "width", "height"] as const) {
        const n = numberAttribute(attributes, key);
        if (n !== undefined) c[key] = n;
      }
      compositions.push(c);
    }
    for (const m of f.content.matchAll(SCENE_EXPORT)) {
      const name = m[1]!;
      if (SCENE_WORDS.some((w) => name.includes(w)) && !compositions.some((c) => c.name === name)) compositions.push({ name });
    }
  }
  return { compositions, remotionFiles, imports };
}

/** A composition name as the copied commands may carry it: letters, digits, "_" and "-" only. */
export const isSafeCompositionName = (name: string) => /^[A-Za-z0-9_-]+$/.test(name);

/** The commands the Remotion panel copies. Compositions with other names are left out. */
export function remotionCommands(compositions: readonly Composition[]) {
  const safe = compositions.filter((c) => isSafeCompositionName(c.name));
  const first = safe[0];
  return {
    studio: "npx remotion studio",
    render: first ? `npx remotion render ${first.name} out.mp4` : "npx remotion render",
    specific:
      safe.length > 1
        ? safe.slice(1).map((c) => ({ name: c.name, command: `npx remotion render ${c.name} ${c.name.toLowerCase().replace(/[^a-z0-9]/g, "-")}.mp4` }))
        : [],
  };
}

/** "<seconds>s (<frames> frames @ <fps>fps)", "<frames> frames", or nothing. */
export function compositionTiming(c: Composition): string | undefined {
  if (c.durationInFrames === undefined) return undefined;
  if (c.fps === undefined || c.fps === 0) return `${c.durationInFrames} frames`;
  return `${(c.durationInFrames / c.fps).toFixed(1)}s (${c.durationInFrames} frames @ ${c.fps}fps)`;
}

const LANGUAGE_IDS: Readonly<Record<string, string>> = {
  ts: "typescript",
  tsx: "typescriptreact",
  js: "javascript",
  jsx: "javascriptreact",
  py: "python",
  rs: "rust",
  go: "go",
  json: "json",
  md: "markdown",
  css: "css",
  html: "html",
  yaml: "yaml",
  yml: "yaml",
  sh: "shell",
  bash: "shell",
  sql: "sql",
  text: "plaintext",
  typescript: "typescript",
  javascript: "javascript",
  python: "python",
  typescriptreact: "typescriptreact",
  javascriptreact: "javascriptreact",
};

/** The highlighter's language id for an extension or a fence language; "plaintext" when unknown. */
export function deliverableLanguageMap(key: string): string {
  return Object.hasOwn(LANGUAGE_IDS, key) ? LANGUAGE_IDS[key]! : "plaintext";
}

/** The last segment of a "/"-separated path. */
export const baseName = (path: string) => path.split("/").pop() || path;
