// The import directions the code keeps. Frame layers, lowest first; a layer
// may import its own and earlier layers only (auth and chrome share a rank),
// and no frame layer imports a page area: the app at the top hands the shell
// what it mounts. Page areas (`areas/<area>/`) import only the page-facing
// frame layers and never each other, and the folders inside an area import
// each other one way only: no two folders import each other (a sheet import
// counts), and no file cycle runs through several folders. From outside a layer, an import names the layer's
// index (`frame/backend`), or one of the doors a layer keeps for what the
// start-up code must not load (`frame/design/markdown`); a module loaded on
// demand (`import()`) and an import for its effect alone (a stylesheet, the
// fonts) name their file. A model file (`model.ts`, `*Model.ts`) is pure
// logic: no React, no back-end hooks.
// `src/test` (test support) and the files at the top of `src` (the entry
// points) stand outside the direction rules; the top files go through the
// indexes too. A frame layer's own tests may reach later layers (a table test
// of what the registry derives reads the sidebar and the palette): they are no
// part of what the program loads, so they neither break the direction nor
// close a cycle. An area's tests keep the area's rules.
import { readdirSync, readFileSync } from "node:fs";
import { join, posix, relative, sep } from "node:path";
import ts from "typescript";

export const FRAME_LAYERS: Readonly<Record<string, number>> = {
  design: 0,
  backend: 1,
  desktop: 2,
  nav: 3,
  page: 4,
  auth: 5,
  chrome: 5,
  shell: 6,
  boot: 7,
};

const AREA_MAY_IMPORT = new Set(["frame/design", "frame/backend", "frame/desktop", "frame/nav", "frame/page", "test"]);

/** Folders inside a layer with an index of their own, for what the start-up code must not load (the highlighter, the Markdown renderer, the agent chat, the device-wait banner). */
export const LAYER_DOORS: readonly string[] = ["frame/design/code", "frame/design/markdown", "frame/page/chat", "frame/page/deviceWait"];

/**
 * One import: the importing file and the module it names, both relative to
 * `src` ("areas/tasks/board/TaskBoard.tsx"); for a package, `to` is the package's name.
 */
export interface ImportEdge {
  from: string;
  to: string;
  /** The import as written, for the report. */
  specifier: string;
  package?: true;
  /** Loaded on demand: `import("…")`. */
  dynamic?: true;
  /** Imported for its effect alone: `import "…"`. */
  bare?: true;
  /** The values (not types) an import or re-export names; "*" for a namespace. */
  names?: readonly string[];
}

const MODEL_FILE = /(^|\/)(model|[A-Za-z0-9]+Model)\.ts$/;
const REACT_PACKAGES = new Set(["react", "react-dom", "convex/react"]);

const BACKEND_INDEX = new Set(["frame/backend", "frame/backend/index"]);

/** What a model file may not import: React and its bindings, or the back-end hooks (from their file, or by name through the layer's index). */
function impureForModel(edge: ImportEdge): boolean {
  if (edge.package) return REACT_PACKAGES.has(edge.to) || edge.to.startsWith("react/") || edge.to.startsWith("react-dom/");
  const to = edge.to.replace(/\.tsx?$/, "");
  if (to === "frame/backend/hooks") return true;
  return BACKEND_INDEX.has(to) && (edge.names ?? []).some((n) => n === "*" || /^use[A-Z]/.test(n));
}

type Zone = { kind: "frame"; name: string } | { kind: "area"; name: string } | { kind: "free"; name: string };

/** Where a path under `src` belongs: a frame layer, a page area, or outside the rules. */
export function zoneOf(path: string): Zone {
  const parts = path.split("/");
  if (parts.length === 1 || parts[0] === "test") return { kind: "free", name: parts.length === 1 ? "app" : "test" };
  if (parts[0] === "frame") return { kind: "frame", name: `frame/${parts[1].replace(/\.tsx?$/, "")}` };
  if (parts[0] === "areas" && parts.length > 2) return { kind: "area", name: `areas/${parts[1]}` };
  return { kind: "area", name: parts[0] };
}

function rankOf(zone: Zone): number | undefined {
  return zone.kind === "frame" ? FRAME_LAYERS[zone.name.slice("frame/".length)] : undefined;
}

function problemLine(edge: ImportEdge, from: Zone, to: Zone, why: string): string {
  return `${edge.from} imports "${edge.specifier}" (${from.name} → ${to.name}): ${why}`;
}

const isTestFile = (path: string) => /\.test\.tsx?$/.test(path);

/** An import from outside a frame layer that names a file inside it instead of the layer's index or one of its doors. */
function pastIndex(edge: ImportEdge, from: Zone, to: Zone): string | undefined {
  if (to.kind !== "frame" || from.name === to.name || (from.kind === "free" && from.name === "test")) return undefined;
  if (edge.dynamic || edge.bare || /\.(css|svg|png|json|ya?ml)(\?.*)?$|\?/.test(edge.to)) return undefined;
  const target = edge.to.replace(/\/index(\.tsx?)?$/, "");
  if (target === to.name || LAYER_DOORS.includes(target)) return undefined;
  const door = LAYER_DOORS.find((d) => target.startsWith(`${d}/`)) ?? to.name;
  return problemLine(edge, from, to, `an import from outside ${to.name} goes through its index ("${door}")`);
}

function edgeProblem(edge: ImportEdge): string | undefined {
  if (MODEL_FILE.test(edge.from) && impureForModel(edge)) {
    return `${edge.from} imports "${edge.specifier}": a model file holds pure logic, without React or the back-end hooks`;
  }
  if (edge.package) return undefined;
  const from = zoneOf(edge.from);
  const to = zoneOf(edge.to);
  const past = pastIndex(edge, from, to);
  if (past) return past;
  if (from.name === to.name || from.kind === "free") return undefined;
  if (from.kind === "frame" && isTestFile(edge.from)) return undefined;
  if (from.kind === "area") {
    if (AREA_MAY_IMPORT.has(to.name)) return undefined;
    if (to.kind === "area") return problemLine(edge, from, to, "a page area imports another area");
    return problemLine(edge, from, to, "a page area imports beyond frame/{design,backend,desktop,nav,page}");
  }
  const fromRank = rankOf(from);
  if (fromRank === undefined) return problemLine(edge, from, to, `${from.name} is not a known frame layer`);
  if (to.kind === "area") return problemLine(edge, from, to, "the frame imports no page area; the app hands it what it mounts");
  if (to.kind === "free" && to.name === "app") return problemLine(edge, from, to, "the frame imports nothing from the app's top; it is handed what it needs");
  if (to.kind !== "frame") return undefined;
  const toRank = rankOf(to);
  if (toRank === undefined) return problemLine(edge, from, to, `${to.name} is not a known frame layer`);
  if (toRank > fromRank) return problemLine(edge, from, to, "a frame layer imports a later layer");
  return undefined;
}

/** Cycles between frame layers, each as "a → b → a" followed by one import per step. */
function layerCycles(edges: readonly ImportEdge[]): string[] {
  const witness = new Map<string, ImportEdge>();
  const next = new Map<string, Set<string>>();
  for (const edge of edges) {
    const from = zoneOf(edge.from);
    const to = zoneOf(edge.to);
    if (edge.package || from.kind !== "frame" || to.kind !== "frame" || from.name === to.name || isTestFile(edge.from)) continue;
    if (!next.has(from.name)) next.set(from.name, new Set());
    next.get(from.name)!.add(to.name);
    if (!witness.has(`${from.name}>${to.name}`)) witness.set(`${from.name}>${to.name}`, edge);
  }
  const found = new Map<string, string>();
  const walk = (path: string[]) => {
    const last = path[path.length - 1];
    for (const step of [...(next.get(last) ?? [])].sort()) {
      const seen = path.indexOf(step);
      if (seen >= 0) {
        const loop = path.slice(seen);
        const start = loop.indexOf([...loop].sort()[0]);
        const turned = [...loop.slice(start), ...loop.slice(0, start)];
        const key = turned.join(" → ");
        if (!found.has(key)) {
          const steps = turned.map((layer, i) => {
            const e = witness.get(`${layer}>${turned[(i + 1) % turned.length]}`)!;
            return `${e.from} imports "${e.specifier}"`;
          });
          found.set(key, `cycle between frame layers ${key} → ${turned[0]}: ${steps.join("; ")}`);
        }
      } else {
        walk([...path, step]);
      }
    }
  };
  for (const layer of [...next.keys()].sort()) walk([layer]);
  return [...found.values()];
}

const folderOf = (path: string) => posix.dirname(path);
const moduleOf = (path: string) => path.replace(/\.tsx?$/, "");

/**
 * Import cycles between the files of one area that run through more than one
 * folder: one line per tangle (a strongly connected set of files), naming one
 * such cycle import by import. A cycle inside one folder is that folder's own
 * business.
 */
function areaFolderCycles(edges: readonly ImportEdge[]): string[] {
  const files = new Set(edges.map((e) => moduleOf(e.from)));
  const next = new Map<string, Map<string, ImportEdge>>();
  for (const edge of edges) {
    if (edge.package || isTestFile(edge.from)) continue;
    const from = zoneOf(edge.from);
    const to = zoneOf(edge.to);
    if (from.kind !== "area" || from.name !== to.name) continue;
    const target = files.has(moduleOf(edge.to)) ? moduleOf(edge.to) : `${edge.to}/index`;
    if (!files.has(target)) continue;
    const source = moduleOf(edge.from);
    if (!next.has(source)) next.set(source, new Map());
    if (!next.get(source)!.has(target)) next.get(source)!.set(target, edge);
  }
  const found: string[] = [];
  for (const tangle of tangles(next)) {
    const inside = (f: string) => tangle.has(f);
    const cross = [...tangle]
      .sort()
      .flatMap((u) => [...(next.get(u)?.keys() ?? [])].filter((w) => inside(w) && folderOf(w) !== folderOf(u)).map((w) => [u, w] as const))[0];
    if (!cross) continue;
    const [u, w] = cross;
    const loop = [u, ...shortestPath(next, w, u, inside).slice(0, -1)];
    const steps = loop.map((f, i) => {
      const e = next.get(f)!.get(loop[(i + 1) % loop.length])!;
      return `${e.from} imports "${e.specifier}"`;
    });
    const folders = [...new Set([...tangle].map(folderOf))].sort();
    found.push(`cycle between folders of ${zoneOf(u).name} (${folders.join(", ")}): ${steps.join("; ")}`);
  }
  return found;
}

/**
 * Pairs of folders of one area that import each other both ways, whether or
 * not the files close a cycle: one line per pair, with one import each way.
 * An import of a folder (its index) counts for that folder.
 */
function areaFolderPairs(edges: readonly ImportEdge[]): string[] {
  const files = new Set(edges.map((e) => moduleOf(e.from)));
  const step = new Map<string, ImportEdge>();
  for (const edge of edges) {
    if (edge.package || isTestFile(edge.from)) continue;
    const from = zoneOf(edge.from);
    if (from.kind !== "area" || from.name !== zoneOf(edge.to).name) continue;
    const toFolder = files.has(`${edge.to}/index`) ? edge.to : folderOf(edge.to);
    const key = `${folderOf(edge.from)}>${toFolder}`;
    if (folderOf(edge.from) !== toFolder && !step.has(key)) step.set(key, edge);
  }
  const found: string[] = [];
  for (const [key, there] of [...step].sort(([a], [b]) => a.localeCompare(b))) {
    const [a, b] = key.split(">") as [string, string];
    const back = step.get(`${b}>${a}`);
    if (!back || a > b) continue;
    found.push(
      `folders of ${zoneOf(there.from).name} import each other both ways (${a} ↔ ${b}): ${there.from} imports "${there.specifier}"; ${back.from} imports "${back.specifier}"`,
    );
  }
  return found;
}

/** The strongly connected sets of more than one node (Tarjan). */
function tangles(next: ReadonlyMap<string, ReadonlyMap<string, unknown>>): Set<string>[] {
  let counter = 0;
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const out: Set<string>[] = [];
  const visit = (v: string) => {
    index.set(v, counter);
    low.set(v, counter++);
    stack.push(v);
    onStack.add(v);
    for (const w of next.get(v)?.keys() ?? []) {
      if (!index.has(w)) {
        visit(w);
        low.set(v, Math.min(low.get(v)!, low.get(w)!));
      } else if (onStack.has(w)) {
        low.set(v, Math.min(low.get(v)!, index.get(w)!));
      }
    }
    if (low.get(v) !== index.get(v)) return;
    const set = new Set<string>();
    let w: string;
    do {
      w = stack.pop()!;
      onStack.delete(w);
      set.add(w);
    } while (w !== v);
    if (set.size > 1) out.push(set);
  };
  for (const v of [...next.keys()].sort()) if (!index.has(v)) visit(v);
  return out;
}

/** The nodes from `from` to `to`, both included, by the fewest imports, staying inside (`to` must be reachable). */
function shortestPath(next: ReadonlyMap<string, ReadonlyMap<string, unknown>>, from: string, to: string, inside: (f: string) => boolean): string[] {
  const before = new Map<string, string | null>([[from, null]]);
  const queue = [from];
  while (queue.length > 0 && !before.has(to)) {
    const v = queue.shift()!;
    for (const w of [...(next.get(v)?.keys() ?? [])].sort()) {
      if (!inside(w) || before.has(w)) continue;
      before.set(w, v);
      queue.push(w);
    }
  }
  const path: string[] = [];
  for (let v: string | null | undefined = to; v != null; v = before.get(v)) path.unshift(v);
  return path;
}

/** Every broken rule, one readable line each. */
export function layeringProblems(edges: readonly ImportEdge[]): string[] {
  const problems = edges.map(edgeProblem).filter((p): p is string => p !== undefined);
  return [...problems, ...layerCycles(edges), ...areaFolderPairs(edges), ...areaFolderCycles(edges)];
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.(ts|tsx)$/.test(entry.name) ? [path] : [];
  });
}

type Specifier = { specifier: string; dynamic?: true; bare?: true; names?: string[] };

/** The values a named import or export list binds, type-only ones left out. */
function valueNames(elements: readonly (ts.ImportSpecifier | ts.ExportSpecifier)[]): string[] {
  return elements.filter((e) => !e.isTypeOnly).map((e) => (e.propertyName ?? e.name).text);
}

/** The module specifiers of one source text, in order: static, dynamic and type-only imports and re-exports, comments left out. */
function specifiersOf(fileName: string, text: string): Specifier[] {
  const source = ts.createSourceFile(fileName, text, ts.ScriptTarget.Latest, true, fileName.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: Specifier[] = [];
  const visit = (node: ts.Node) => {
    if (ts.isImportDeclaration(node) && ts.isStringLiteral(node.moduleSpecifier)) {
      const clause = node.importClause;
      const specifier = node.moduleSpecifier.text;
      if (!clause) found.push({ specifier, bare: true });
      else if (clause.isTypeOnly) found.push({ specifier });
      else {
        const bindings = clause.namedBindings;
        const names = [
          ...(clause.name ? ["default"] : []),
          ...(bindings && ts.isNamespaceImport(bindings) ? ["*"] : bindings ? valueNames(bindings.elements) : []),
        ];
        found.push(names.length > 0 ? { specifier, names } : { specifier });
      }
    } else if (ts.isExportDeclaration(node) && node.moduleSpecifier && ts.isStringLiteral(node.moduleSpecifier)) {
      const clause = node.exportClause;
      const names = node.isTypeOnly ? [] : !clause || ts.isNamespaceExport(clause) ? ["*"] : valueNames(clause.elements);
      found.push(names.length > 0 ? { specifier: node.moduleSpecifier.text, names } : { specifier: node.moduleSpecifier.text });
    } else if (
      ts.isCallExpression(node) &&
      node.expression.kind === ts.SyntaxKind.ImportKeyword &&
      node.arguments.length > 0 &&
      ts.isStringLiteral(node.arguments[0])
    ) {
      found.push({ specifier: node.arguments[0].text, dynamic: true });
    } else if (ts.isImportTypeNode(node) && ts.isLiteralTypeNode(node.argument) && ts.isStringLiteral(node.argument.literal)) {
      found.push({ specifier: node.argument.literal.text });
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

/** The imports (static, dynamic, type-only and re-exports) of every source file under `srcDir`: relative ones as paths, the others as packages. */
export function importEdges(srcDir: string): ImportEdge[] {
  return sourceFiles(srcDir).flatMap((file) => {
    const from = relative(srcDir, file).split(sep).join("/");
    return specifiersOf(file, readFileSync(file, "utf8"))
      .map(({ specifier, ...how }): ImportEdge =>
        specifier.startsWith(".")
          ? { from, specifier, to: posix.normalize(posix.join(posix.dirname(from), specifier)), ...how }
          : { from, specifier, to: specifier, package: true, ...how },
      )
      .filter((edge) => !edge.to.startsWith(".."));
  });
}
