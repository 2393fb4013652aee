import { readFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

// What a built interface loads before its first paint: the entry script,
// the module preloads and the stylesheets its index.html names, each with
// its size raw and compressed with Brotli at the highest quality (what a
// server sending pre-compressed assets would send).

export interface StartupFile {
  file: string;
  raw: number;
  brotli: number;
}

/** The start-up files `index.html` in distDir names, in the order it names them. */
export function startupFiles(distDir: string): StartupFile[] {
  const html = readFileSync(join(distDir, "index.html"), "utf8");
  const tags = html.match(/<(script|link)\b[^>]*>/g) ?? [];
  const named = tags.flatMap((tag) => {
    const script = /^<script\b/.test(tag) && /\btype="module"/.test(tag) ? /\bsrc="([^"]+)"/.exec(tag) : null;
    const link = /^<link\b/.test(tag) && /\brel="(modulepreload|stylesheet)"/.test(tag) ? /\bhref="([^"]+)"/.exec(tag) : null;
    return script ? [script[1]] : link ? [link[1]] : [];
  });
  return named.map((url) => {
    const bytes = readFileSync(join(distDir, url.replace(/^\//, "")));
    const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    return { file: url.replace(/^\/assets\//, ""), raw: bytes.length, brotli };
  });
}

const kb = (bytes: number) => `${(bytes / 1000).toFixed(1)} KB`;

/** One line per file and a total line, for the console. */
export function describeStartup(label: string, files: readonly StartupFile[]): string[] {
  const total = files.reduce((sum, f) => ({ raw: sum.raw + f.raw, brotli: sum.brotli + f.brotli }), { raw: 0, brotli: 0 });
  return [
    ...files.map((f) => `${label.padEnd(8)} ${f.file.padEnd(36)} raw ${kb(f.raw).padStart(10)}  brotli ${kb(f.brotli).padStart(9)}`),
    `${label.padEnd(8)} ${"start-up chunk".padEnd(36)} raw ${kb(total.raw).padStart(10)}  brotli ${kb(total.brotli).padStart(9)}`,
  ];
}
