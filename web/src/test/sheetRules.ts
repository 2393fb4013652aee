import { readFileSync } from "node:fs";
import { join, posix } from "node:path";
import { classesIn, cssFilesUnder, type NamedClass, styleRules } from "./cssRules";

// The rules that keep the page areas' style sheets apart from each other and
// from the frame. An area sheet names no class of the kit's or the frame's
// (those a sheet under frame/ names: `druvo-btn`, `druvo-chat-messages`, …):
// a region sets a frame part through its own class on the part, or through
// the custom properties the part's rules read. Every class it names is the
// area's own and carries a prefix registered for the sheet's folder or for a
// folder above it (`area-prefixes.txt`). No prefix belongs to two folders, and the
// kit's `druvo-` belongs to none: an own class under it is refused, as is a
// class under the area's prefix that a frame sheet also names (each would
// style the other's elements). The dark theme's colours are variables of
// frame/design (colorRoles.ts), so no area sheet selects on `.dark`. The
// sheets are read by cssRules.ts.

const KIT_PREFIX = "druvo";
const THEME_CLASS = "dark";
const TABLE_FILE = "test/area-prefixes.txt";

export type SheetRule =
  | "no prefix of its folder"
  | "the kit's prefix"
  | "also a frame class"
  | "a frame class restyled"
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

/** Whether a class carries a prefix: the prefix itself, or the prefix and a dash ("tb", "tb-card"; not "tbx"). */
function hasPrefix(name: string, prefix: string): boolean {
  return name === prefix || name.startsWith(`${prefix}-`);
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
  const report = (c: NamedClass, selector: number, rule: SheetRule): void => {
    const key = rule === "a theme selector" ? `${selector}` : `${c.name} ${rule}`;
    if (seen.has(key)) return;
    seen.add(key);
    found.push({ file, line: c.line, name: c.name, rule });
  };
  styleRules(css).forEach(({ line, selector }, i) => {
    for (const c of classesIn(selector, line)) {
      if (c.name === THEME_CLASS) report(c, i, "a theme selector");
      else if (prefixes.some((p) => hasPrefix(c.name, p))) {
        if (frameClasses.has(c.name)) report(c, i, "also a frame class");
      } else if (frameClasses.has(c.name)) report(c, i, "a frame class restyled");
      else if (hasPrefix(c.name, KIT_PREFIX)) report(c, i, "the kit's prefix");
      else report(c, i, "no prefix of its folder");
    }
  });
  return found;
}

/** The classes the frame's sheets name (kit included). */
function frameClassesUnder(srcDir: string): Set<string> {
  const names = (css: string) => styleRules(css).flatMap((r) => classesIn(r.selector).map((c) => c.name));
  return new Set(cssFilesUnder(srcDir, "frame").flatMap((f) => names(readFileSync(join(srcDir, f), "utf8"))));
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
    ...cssFilesUnder(srcDir, "areas").flatMap((f) => sheetProblems(f, readFileSync(join(srcDir, f), "utf8"), frame, table)),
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
  "a frame class restyled",
  "a theme selector",
  "a known clash no longer there",
]);

/** A finding as one line: "areas/tasks/board/board.css:12 .druvo-x: the kit's prefix". */
export function describeProblem(p: SheetProblem): string {
  return `${p.line > 0 ? `${p.file}:${p.line}` : p.file} ${CLASS_RULES.has(p.rule) ? `.${p.name}` : p.name}: ${p.rule}`;
}

/**
 * Whether a class prefix is made from a folder's name: the name in lower case
 * with dashes ("aiBrowse" → "ai-browse"), or an abbreviation of it, two
 * letters or more of the name in order from its first ("approvals" → "ap").
 */
export function prefixFromFolder(prefix: string, folderName: string): boolean {
  const name = folderName.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
  if (prefix === name) return true;
  if (prefix.length < 2 || prefix[0] !== name[0]) return false;
  let at = 0;
  for (const ch of prefix) {
    at = name.indexOf(ch, at) + 1;
    if (at === 0) return false;
  }
  return true;
}

/** One tab's folder (relative to src, "areas/home/swarm") and the sheets standing in it ("swarm.css"). */
export interface TabFolder {
  tab: string;
  folder: string;
  sheets: readonly string[];
}

/**
 * The tab folders whose sheet or class prefix is not named after the folder:
 * a folder with sheets has one named `<tab>.css`, and the first prefix the
 * table gives it (or gives its area, for the tab that bears the area's name)
 * is made from the folder's name. Further prefixes of a folder name the parts
 * inside it (the approvals' diff view).
 */
export function tabNameProblems(tabs: readonly TabFolder[], table: PrefixTable): string[] {
  return tabs.flatMap(({ tab, folder, sheets }) => {
    const area = posix.dirname(folder);
    const prefixes = table.get(folder) ?? (posix.basename(area) === tab ? table.get(area) : undefined) ?? [];
    const found: string[] = [];
    if (sheets.length > 0 && !sheets.includes(`${tab}.css`)) found.push(`${folder}: its sheet is not named ${tab}.css (${sheets.join(", ")})`);
    if (sheets.length > 0 && prefixes.length === 0) found.push(`${folder}: no class prefix in the table`);
    if (prefixes.length > 0 && !prefixFromFolder(prefixes[0]!, tab)) found.push(`${folder}: its class prefix "${prefixes[0]}" is not made from "${tab}"`);
    return found;
  });
}
