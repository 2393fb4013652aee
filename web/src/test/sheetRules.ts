import { readdirSync, readFileSync } from "node:fs";
import { join, posix, relative, sep } from "node:path";

// The rules that keep the page areas' style sheets apart from each other and
// from the frame. An area sheet may name the kit's and the frame's classes
// (those a sheet under frame/ names: `druvo-btn`, `druvo-field`, …) to set a
// control in the area's place. Every other class it names is the area's own
// and carries a prefix registered for the sheet's folder or for a folder
// above it (`area-prefixes.txt`). No prefix belongs to two folders, and the
// kit's `druvo-` belongs to none: an own class under it is refused, as is a
// class under the area's prefix that a frame sheet also names (each would
// style the other's elements). The dark theme's colours are variables of
// frame/design (areaColors.css), so no area sheet selects on `.dark`, but
// where the selector also names a kit class: that follows the kit's rules.

const KIT_PREFIX = "druvo";
const THEME_CLASS = "dark";
const TABLE_FILE = "test/area-prefixes.txt";

export type SheetRule =
  | "no prefix of its folder"
  | "the kit's prefix"
  | "also a frame class"
  | "a theme selector"
  | "a prefix of two folders"
  | "the kit's prefix registered"
  | "a folder not in the table"
  | "a known clash no longer there";

export interface SheetProblem {
  file: string;
  line: number;
  /** The class the rule is about, or the prefix for the table's rules. */
  name: string;
  rule: SheetRule;
}

/** Folder (relative to src, "areas/tasks/board") → the prefixes of its classes ("tb"). */
export type PrefixTable = ReadonlyMap<string, readonly string[]>;

/** A class named in a selector, with its line and the selector's place among the sheet's selectors. */
export interface SelectorClass {
  name: string;
  line: number;
  selector: number;
}

/** Whether a class carries a prefix: the prefix itself, or the prefix and a dash ("tb", "tb-card"; not "tbx"). */
export function hasPrefix(name: string, prefix: string): boolean {
  return name === prefix || name.startsWith(`${prefix}-`);
}

const blank = (text: string): string => text.replace(/[^\n]/g, " ");

/** The selectors of a list, as [start, end) offsets: the commas outside parentheses part them. */
function listParts(prelude: string): [number, number][] {
  const parts: [number, number][] = [];
  let depth = 0;
  let from = 0;
  for (let i = 0; i < prelude.length; i++) {
    if (prelude[i] === "(") depth += 1;
    else if (prelude[i] === ")") depth -= 1;
    else if (prelude[i] === "," && depth === 0) {
      parts.push([from, i]);
      from = i + 1;
    }
  }
  parts.push([from, prelude.length]);
  return parts;
}

/**
 * The classes a sheet's selectors name, in order. Comments, strings and
 * attribute selectors are no selectors' classes; at-rule preludes and
 * declarations (a keyframe's name in `animation`) are left out.
 */
export function selectorClasses(css: string): SelectorClass[] {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, blank).replace(/"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'/g, blank);
  const found: SelectorClass[] = [];
  let selector = 0;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "}" || c === ";") start = i + 1;
    if (c !== "{") continue;
    const at = start;
    const prelude = text.slice(at, i).replace(/\[[^\]]*\]/g, blank);
    start = i + 1;
    if (prelude.trim().startsWith("@")) continue;
    for (const [from, to] of listParts(prelude)) {
      for (const m of prelude.slice(from, to).matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)) {
        found.push({ name: m[1]!, line: text.slice(0, at + from + m.index).split("\n").length, selector });
      }
      selector += 1;
    }
  }
  return found;
}

/** The table's text: "folder prefix…" a line; blank lines and "#" comments left out. */
export function parsePrefixTable(text: string): PrefixTable {
  const table = new Map<string, readonly string[]>();
  for (const raw of text.split("\n")) {
    const [folder, ...prefixes] = raw.replace(/#.*/, "").trim().split(/\s+/);
    if (folder) table.set(folder, [...(table.get(folder) ?? []), ...prefixes]);
  }
  return table;
}

/** The table's own faults: a prefix two folders claim (or one inside another's, "ai" and "ai-browse"), the kit's prefix given to a folder. */
export function tableProblems(table: PrefixTable): SheetProblem[] {
  const found: SheetProblem[] = [];
  const entries = [...table].flatMap(([folder, prefixes]) => prefixes.map((prefix) => ({ folder, prefix })));
  entries.forEach(({ folder, prefix }, i) => {
    if (hasPrefix(prefix, KIT_PREFIX)) found.push({ file: TABLE_FILE, line: 0, name: prefix, rule: "the kit's prefix registered" });
    for (const other of entries.slice(i + 1)) {
      if (other.folder === folder || !(hasPrefix(prefix, other.prefix) || hasPrefix(other.prefix, prefix))) continue;
      found.push({ file: TABLE_FILE, line: 0, name: `${prefix} (${folder}), ${other.prefix} (${other.folder})`, rule: "a prefix of two folders" });
    }
  });
  return found;
}

/** The prefixes a sheet's classes may carry: its folder's and those of the folders above it. */
function prefixesFor(file: string, table: PrefixTable): string[] | undefined {
  const folder = posix.dirname(file);
  if (!table.has(folder)) return undefined;
  const parts = folder.split("/");
  return parts.flatMap((_, i) => table.get(parts.slice(0, i + 1).join("/")) ?? []);
}

/**
 * The broken rules of one area sheet (`file` relative to src), one finding
 * per class and rule, at its first line. `frameClasses`: the classes the
 * frame's sheets name.
 */
export function sheetProblems(file: string, css: string, frameClasses: ReadonlySet<string>, table: PrefixTable): SheetProblem[] {
  const prefixes = prefixesFor(file, table);
  if (!prefixes) return [{ file, line: 0, name: posix.dirname(file), rule: "a folder not in the table" }];
  const found: SheetProblem[] = [];
  const seen = new Set<string>();
  // A class once per rule, at its first line; a theme selector each time.
  const report = (c: SelectorClass, rule: SheetRule): void => {
    const key = rule === "a theme selector" ? `${c.selector}` : `${c.name} ${rule}`;
    if (seen.has(key)) return;
    seen.add(key);
    found.push({ file, line: c.line, name: c.name, rule });
  };
  const all = selectorClasses(css);
  const kitClassIn = (selector: number): boolean => all.some((c) => c.selector === selector && hasPrefix(c.name, KIT_PREFIX) && frameClasses.has(c.name));
  for (const c of all) {
    if (c.name === THEME_CLASS) {
      if (!kitClassIn(c.selector)) report(c, "a theme selector");
    } else if (hasPrefix(c.name, KIT_PREFIX)) {
      if (!frameClasses.has(c.name)) report(c, "the kit's prefix");
    } else if (prefixes.some((p) => hasPrefix(c.name, p))) {
      if (frameClasses.has(c.name)) report(c, "also a frame class");
    } else if (!frameClasses.has(c.name)) {
      report(c, "no prefix of its folder");
    }
  }
  return found;
}

function sheetsUnder(srcDir: string, folder: string): string[] {
  return readdirSync(join(srcDir, folder), { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && e.name.endsWith(".css"))
    .map((e) => relative(srcDir, join(e.parentPath, e.name)).split(sep).join("/"))
    .sort();
}

/** The classes the frame's sheets name (kit included). */
export function frameClassesUnder(srcDir: string): Set<string> {
  return new Set(sheetsUnder(srcDir, "frame").flatMap((f) => selectorClasses(readFileSync(join(srcDir, f), "utf8")).map((c) => c.name)));
}

/**
 * Every broken rule of the area sheets under `srcDir` and of the table, less
 * the known clashes ("file class"), and a finding for each known clash that
 * is no longer there.
 */
export function areaSheetProblems(srcDir: string, table: PrefixTable, knownClashes: readonly string[] = []): SheetProblem[] {
  const frame = frameClassesUnder(srcDir);
  const found = [
    ...tableProblems(table),
    ...sheetsUnder(srcDir, "areas").flatMap((f) => sheetProblems(f, readFileSync(join(srcDir, f), "utf8"), frame, table)),
  ];
  const key = (p: SheetProblem) => `${p.file} ${p.name}`;
  const clashes = new Set(found.filter((p) => p.rule === "also a frame class").map(key));
  return [
    ...found.filter((p) => !(p.rule === "also a frame class" && knownClashes.includes(key(p)))),
    ...knownClashes
      .filter((k) => !clashes.has(k))
      .map((k): SheetProblem => ({ file: k.split(" ")[0]!, line: 0, name: k.split(" ")[1] ?? "", rule: "a known clash no longer there" })),
  ];
}

const CLASS_RULES: ReadonlySet<SheetRule> = new Set([
  "no prefix of its folder",
  "the kit's prefix",
  "also a frame class",
  "a theme selector",
  "a known clash no longer there",
]);

/** A finding as one line: "areas/tasks/board/board.css:12 .druvo-x: the kit's prefix". */
export function describeProblem(p: SheetProblem): string {
  return `${p.line > 0 ? `${p.file}:${p.line}` : p.file} ${CLASS_RULES.has(p.rule) ? `.${p.name}` : p.name}: ${p.rule}`;
}
