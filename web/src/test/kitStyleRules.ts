import { readdirSync, readFileSync } from "node:fs";
import { join, relative, sep } from "node:path";

// The rule that keeps the kit's controls the kit's own: no style sheet of a
// page area, nor of the frame around the kit, names a class a sheet of
// frame/design defines. A page restyles a
// control by its own class, given through the control's props, or by the
// custom properties the kit's rules read; the kit's rules sit in a cascade
// layer beneath every page rule, so neither needs the kit's class.
//
// A sheet defines the classes of its selectors' subjects (the last compound,
// and the subjects of an `:is()` or `:where()` in it); a class only seen
// above the subject (".dark", the theme's flag) or inside `:not()`/`:has()`
// is a condition, not a definition.

export interface StyleRule {
  line: number;
  /** One selector of the rule's list. */
  selector: string;
}

export interface KitClassProblem {
  file: string;
  line: number;
  selector: string;
  /** The kit's classes it names. */
  classes: string[];
}

const CLASS = /\.(-?[_a-zA-Z][\w-]*)/g;

/** The text with comments blanked out, offsets kept. */
function withoutComments(css: string): string {
  return css.replace(/\/\*[\s\S]*?\*\//g, (c) => c.replace(/[^\n]/g, " "));
}

/** Splits at the commas and at the combinators outside brackets, parentheses and strings. */
function splitTopLevel(text: string, at: (ch: string, next: string) => boolean): string[] {
  const parts: string[] = [];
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
      parts.push(text.slice(start, i));
      start = i + 1;
    }
  }
  parts.push(text.slice(start));
  return parts.map((p) => p.trim()).filter(Boolean);
}

const selectorList = (text: string) => splitTopLevel(text, (ch) => ch === ",");

/** The rules of a sheet, one entry a selector; at-rules' blocks looked into, keyframes left out. */
export function styleRules(css: string): StyleRule[] {
  const text = withoutComments(css);
  const found: StyleRule[] = [];
  const lineAt = (offset: number) => text.slice(0, offset).split("\n").length;
  let i = 0;
  const block = (inKeyframes: boolean): void => {
    let preludeStart = i;
    while (i < text.length) {
      const ch = text[i]!;
      if (ch === "}") {
        i++;
        return;
      }
      if (ch === ";") preludeStart = i + 1;
      if (ch === "{") {
        const prelude = text.slice(preludeStart, i);
        const head = prelude.trim();
        const startOffset = preludeStart + prelude.indexOf(head);
        i++;
        if (head.startsWith("@")) block(/^@(-\w+-)?keyframes\b/.test(head));
        else {
          if (!inKeyframes) for (const selector of selectorList(head)) found.push({ line: lineAt(startOffset), selector });
          skipDeclarations();
        }
        preludeStart = i;
        continue;
      }
      i++;
    }
  };
  // A rule's declarations, nested blocks and all.
  const skipDeclarations = (): void => {
    let depth = 1;
    while (i < text.length && depth > 0) {
      if (text[i] === "{") depth++;
      else if (text[i] === "}") depth--;
      i++;
    }
  };
  block(false);
  return found;
}

/** The classes a selector names, anywhere in it; strings and attribute values left out. */
export function classesIn(selector: string): string[] {
  const bare = selector.replace(/"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'/g, '""').replace(/\[[^\]]*\]/g, "[]");
  return [...bare.matchAll(CLASS)].map((m) => m[1]!);
}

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
  own.push(...classesIn(rest));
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
    const classes = [...new Set(classesIn(selector).filter((c) => kit.has(c)))];
    return classes.length ? [{ file, line, selector, classes }] : [];
  });
}

function cssFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return cssFiles(path);
    return entry.name.endsWith(".css") ? [path] : [];
  });
}

/** Every selector under `srcDir`, outside frame/design, naming a kit class; paths relative, with "/". */
export function sourceKitClassProblems(srcDir: string): KitClassProblem[] {
  const kitDir = join(srcDir, "frame/design");
  const kit = kitClasses(cssFiles(kitDir).map((f) => readFileSync(f, "utf8")));
  return cssFiles(srcDir)
    .filter((path) => !path.startsWith(kitDir + sep))
    .flatMap((path) => kitClassProblems(relative(srcDir, path).split(sep).join("/"), readFileSync(path, "utf8"), kit));
}
