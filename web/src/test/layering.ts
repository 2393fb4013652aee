// The import directions the code keeps. Frame layers, lowest first; a layer
// may import its own and earlier layers only (auth and chrome share a rank).
// Page areas import only the page-facing frame layers and never each other.
// `src/test` (test support) and the files at the top of `src` (the entry
// points) stand outside the rules. A frame layer's own tests may reach later
// layers (a table test of what the registry derives reads the sidebar and the
// palette): they are no part of what the program loads, so they neither break
// the direction nor close a cycle. An area's tests keep the area's rules.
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

/** One import: the importing file and the module it names, both relative to `src` ("tasks/TaskBoard.tsx"). */
export interface ImportEdge {
  from: string;
  to: string;
  /** The import as written, for the report. */
  specifier: string;
}

type Zone = { kind: "frame"; name: string } | { kind: "area"; name: string } | { kind: "free"; name: string };

/** Where a path under `src` belongs: a frame layer, a page area, or outside the rules. */
export function zoneOf(path: string): Zone {
  const parts = path.split("/");
  if (parts.length === 1 || parts[0] === "test") return { kind: "free", name: parts.length === 1 ? "app" : "test" };
  if (parts[0] === "frame") return { kind: "frame", name: `frame/${parts[1].replace(/\.tsx?$/, "")}` };
  if (parts[0] === "pages" && parts.length > 2) return { kind: "area", name: `pages/${parts[1]}` };
  return { kind: "area", name: parts[0] };
}

function rankOf(zone: Zone): number | undefined {
  return zone.kind === "frame" ? FRAME_LAYERS[zone.name.slice("frame/".length)] : undefined;
}

function problemLine(edge: ImportEdge, from: Zone, to: Zone, why: string): string {
  return `${edge.from} imports "${edge.specifier}" (${from.name} → ${to.name}): ${why}`;
}

const isTestFile = (path: string) => /\.test\.tsx?$/.test(path);

function edgeProblem(edge: ImportEdge): string | undefined {
  const from = zoneOf(edge.from);
  const to = zoneOf(edge.to);
  if (from.name === to.name || from.kind === "free") return undefined;
  if (from.kind === "frame" && isTestFile(edge.from)) return undefined;
  if (from.kind === "area") {
    if (AREA_MAY_IMPORT.has(to.name)) return undefined;
    if (to.kind === "area") return problemLine(edge, from, to, "a page area imports another area");
    return problemLine(edge, from, to, "a page area imports beyond frame/{design,backend,desktop,nav,page}");
  }
  const fromRank = rankOf(from);
  if (fromRank === undefined) return problemLine(edge, from, to, `${from.name} is not a known frame layer`);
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
    if (from.kind !== "frame" || to.kind !== "frame" || from.name === to.name || isTestFile(edge.from)) continue;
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

/** Every broken rule, one readable line each. */
export function layeringProblems(edges: readonly ImportEdge[]): string[] {
  const problems = edges.map(edgeProblem).filter((p): p is string => p !== undefined);
  return [...problems, ...layerCycles(edges)];
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.(ts|tsx)$/.test(entry.name) ? [path] : [];
  });
}

/** The relative imports (static, dynamic, type-only and re-exports) of every source file under `srcDir`. */
export function importEdges(srcDir: string): ImportEdge[] {
  return sourceFiles(srcDir).flatMap((file) => {
    const from = relative(srcDir, file).split(sep).join("/");
    const { importedFiles } = ts.preProcessFile(readFileSync(file, "utf8"), true, true);
    return importedFiles
      .map((f) => f.fileName)
      .filter((specifier) => specifier.startsWith("."))
      .map((specifier) => ({ from, specifier, to: posix.normalize(posix.join(posix.dirname(from), specifier)) }))
      .filter((edge) => !edge.to.startsWith(".."));
  });
}
