import { readFileSync } from "node:fs";
import { join } from "node:path";
import { classesIn, cssFilesUnder, splitTopLevel, styleRules } from "./cssRules";

// The rule that keeps the kit's controls the kit's own: no style sheet of a
// page area, nor of the frame around the kit, names a class a sheet of
// frame/design defines. A page restyles a control by its own class, given
// through the control's props, or by the custom properties the kit's rules
// read; the kit's rules sit in a cascade layer beneath every page rule, so
// neither needs the kit's class. The sheets are read by cssRules.ts; this
// file owns which classes are the kit's and which selectors name them.
//
// A sheet defines the classes of its selectors' subjects (the last compound,
// and the subjects of an `:is()` or `:where()` in it); a class only seen
// above the subject (".dark", the theme's flag) or inside `:not()`/`:has()`
// is a condition, not a definition.

export interface KitClassProblem {
  file: string;
  line: number;
  selector: string;
  /** The kit's classes it names. */
  classes: string[];
}

const KIT_DIR = "frame/design";

const selectorList = (text: string) => splitTopLevel(text, (ch) => ch === ",");
const names = (text: string) => classesIn(text).map((c) => c.name);

/** The classes a selector defines: those of its subject, and of the subjects inside an :is() or :where() there. */
export function definedClasses(selector: string): string[] {
  const compounds = splitTopLevel(selector, (ch) => ch === " " || ch === ">" || ch === "+" || ch === "~");
  const subject = compounds.at(-1) ?? "";
  const own: string[] = [];
  let rest = "";
  let depth = 0;
  let inner = "";
  let innerKind = "";
  for (let i = 0; i < subject.length; i++) {
    const ch = subject[i]!;
    if (depth === 0 && ch === "(") {
      innerKind = /:(is|where|not|has|nth-[\w-]+)$/.exec(rest)?.[1] ?? "";
      depth = 1;
      inner = "";
      continue;
    }
    if (depth > 0) {
      if (ch === "(") depth++;
      if (ch === ")") depth--;
      if (depth === 0) {
        if (innerKind === "is" || innerKind === "where") for (const s of selectorList(inner)) own.push(...definedClasses(s));
        continue;
      }
      inner += ch;
      continue;
    }
    rest += ch;
  }
  own.push(...names(rest));
  return own;
}

/** The classes the kit's sheets define; the theme's flag on the root (".dark") is the document's, not the kit's. */
export function kitClasses(sheets: readonly string[]): Set<string> {
  const kit = new Set(sheets.flatMap((css) => styleRules(css).flatMap((r) => definedClasses(r.selector))));
  kit.delete("dark");
  return kit;
}

/** The selectors of an area's sheet that name a kit class. */
export function kitClassProblems(file: string, css: string, kit: ReadonlySet<string>): KitClassProblem[] {
  return styleRules(css).flatMap(({ line, selector }) => {
    const classes = [...new Set(names(selector).filter((c) => kit.has(c)))];
    return classes.length ? [{ file, line, selector, classes }] : [];
  });
}

/** Every selector under `srcDir`, outside frame/design, naming a kit class; paths relative, with "/". */
export function sourceKitClassProblems(srcDir: string): KitClassProblem[] {
  const read = (file: string) => readFileSync(join(srcDir, file), "utf8");
  const kit = kitClasses(cssFilesUnder(srcDir, KIT_DIR).map(read));
  return cssFilesUnder(srcDir)
    .filter((file) => !file.startsWith(`${KIT_DIR}/`))
    .flatMap((file) => kitClassProblems(file, read(file), kit));
}
