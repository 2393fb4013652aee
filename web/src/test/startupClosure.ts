// What the program loads before its first draw: the files and packages that
// `main.tsx` reaches through static imports, following every relative import
// to its file. Dynamic `import()` (pages and heavy views loaded on demand)
// and type-only imports are not followed: they load nothing at start.
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import ts from "typescript";

export interface Closure {
  /** Files under `src`, relative to it. */
  files: Set<string>;
  /** Package names as imported ("react-markdown", "@fontsource/inter/latin-400.css"). */
  packages: Set<string>;
}

const EXTENSIONS = [".ts", ".tsx", "/index.ts", "/index.tsx"];

function resolve(fromFile: string, specifier: string): string | undefined {
  const base = join(dirname(fromFile), specifier);
  if (/\.(css|svg|png|json)$/.test(specifier)) return existsSync(base) ? base : undefined;
  if (/\.tsx?$/.test(base) && existsSync(base)) return base;
  return EXTENSIONS.map((e) => base + e).find(existsSync);
}

/** The static imports of one source text that load something at run time. */
export function staticImports(fileName: string, text: string): string[] {
  const source = ts.createSourceFile(fileName, text, ts.ScriptTarget.Latest, false, fileName.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: string[] = [];
  for (const node of source.statements) {
    if (ts.isImportDeclaration(node)) {
      if (node.importClause?.isTypeOnly) continue;
      found.push((node.moduleSpecifier as ts.StringLiteral).text);
    } else if (ts.isExportDeclaration(node) && node.moduleSpecifier && !node.isTypeOnly) {
      found.push((node.moduleSpecifier as ts.StringLiteral).text);
    }
  }
  return found;
}

export function startupClosure(srcDir: string, entry = "main.tsx"): Closure {
  const files = new Set<string>();
  const packages = new Set<string>();
  const todo = [join(srcDir, entry)];
  while (todo.length > 0) {
    const file = todo.pop()!;
    const name = relative(srcDir, file).split(sep).join("/");
    if (files.has(name)) continue;
    files.add(name);
    if (!/\.tsx?$/.test(file)) continue;
    for (const specifier of staticImports(file, readFileSync(file, "utf8"))) {
      if (!specifier.startsWith(".")) {
        packages.add(specifier);
        continue;
      }
      const target = resolve(file, specifier);
      if (target) todo.push(target);
    }
  }
  return { files, packages };
}
