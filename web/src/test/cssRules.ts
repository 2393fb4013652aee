import { readdirSync } from "node:fs";
import { join, relative, sep } from "node:path";

// How the static style checks read a style sheet: its style rules, one
// selector at a time with the line it starts on, and the classes a selector
// names. Rules inside at-rules and rules nested in a rule's block are read;
// comments, strings and attribute values name nothing, and neither an
// at-rule's prelude nor a keyframe's selectors (`from`, `50%`) is a selector.
// Also the lister of the sheets under a folder.

export interface StyleRule {
  /** The line the selector starts on. */
  line: number;
  /** One selector of the rule's list. */
  selector: string;
}

export interface NamedClass {
  name: string;
  line: number;
}

const blank = (text: string): string => text.replace(/[^\n]/g, " ");
const linesIn = (text: string): number => text.split("\n").length - 1;

/** The [start, end) offsets of the parts of `text` between the places `at` picks outside brackets, parentheses and strings. */
function partBounds(text: string, at: (ch: string, next: string) => boolean): [number, number][] {
  const parts: [number, number][] = [];
  let depth = 0;
  let quote = "";
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i]!;
    if (quote) {
      if (ch === "\\") i++;
      else if (ch === quote) quote = "";
    } else if (ch === '"' || ch === "'") quote = ch;
    else if (ch === "(" || ch === "[") depth++;
    else if (ch === ")" || ch === "]") depth--;
    else if (depth === 0 && at(ch, text[i + 1] ?? "")) {
      parts.push([start, i]);
      start = i + 1;
    }
  }
  parts.push([start, text.length]);
  return parts;
}

/** The parts of `text` between the places `at` picks outside brackets, parentheses and strings, trimmed, empty ones left out. */
export function splitTopLevel(text: string, at: (ch: string, next: string) => boolean): string[] {
  return partBounds(text, at)
    .map(([from, to]) => text.slice(from, to).trim())
    .filter(Boolean);
}

/** The rules of a sheet, one entry a selector, in order. */
export function styleRules(css: string): StyleRule[] {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, blank);
  // The braces and semicolons that shape the sheet, none inside a string.
  const shape = text.replace(/"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'/g, blank);
  const found: StyleRule[] = [];
  const lineAt = (offset: number): number => 1 + linesIn(text.slice(0, offset));
  let i = 0;
  // A block's rules up to its closing brace; a keyframes block's are read past, not kept.
  const block = (keep: boolean): void => {
    let start = i;
    while (i < shape.length) {
      const ch = shape[i]!;
      i++;
      if (ch === "}") return;
      if (ch === ";") start = i;
      if (ch !== "{") continue;
      const prelude = text.slice(start, i - 1);
      const head = prelude.trim();
      if (head.startsWith("@")) block(keep && !/^@(-\w+-)?keyframes\b/.test(head));
      else {
        if (keep) {
          for (const [from, to] of partBounds(prelude, (c) => c === ",")) {
            const part = prelude.slice(from, to);
            const selector = part.trim();
            if (selector) found.push({ line: lineAt(start + from + part.indexOf(selector)), selector });
          }
        }
        block(keep);
      }
      start = i;
    }
  };
  block(true);
  return found;
}

/** The classes a selector names, anywhere in it, with their lines (`line`: the selector's first); strings and attribute values left out. */
export function classesIn(selector: string, line = 1): NamedClass[] {
  const bare = selector.replace(/"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'/g, blank).replace(/\[[^\]]*\]/g, blank);
  return [...bare.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)].map((m) => ({ name: m[1]!, line: line + linesIn(bare.slice(0, m.index)) }));
}

/** The style sheets under `folder` of `srcDir` (all of it when left out), relative to `srcDir` with "/", sorted. */
export function cssFilesUnder(srcDir: string, folder = ""): string[] {
  return readdirSync(join(srcDir, folder), { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && e.name.endsWith(".css"))
    .map((e) => relative(srcDir, join(e.parentPath, e.name)).split(sep).join("/"))
    .sort();
}
