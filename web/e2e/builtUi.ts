import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { buildUi } from "../dev-backend/src/buildUi";

// One build of the user interface serves every browser-test file of a run.
// The back end's address is compiled into the bundle, so the build carries
// a placeholder address instead; each file copies the build and writes its
// own dev back end's address over the placeholder. Production builds are
// untouched: nothing in the app reads the address at run time.

/** Set by the runner: a folder holding a build made against the placeholder. */
export const BUILT_UI_SETTING = "DRUVO_E2E_UI";

const PLACEHOLDER = "http://druvo-e2e-backend.invalid";
const TEXT_FILES = new Set([".html", ".js", ".css"]);

/** Builds the user interface once, against the placeholder address. */
export async function buildPlaceholderUi(outDir: string): Promise<void> {
  await buildUi(PLACEHOLDER, outDir);
  const found = textFiles(outDir).some((f) => readFileSync(f, "utf8").includes(PLACEHOLDER));
  if (!found) throw new Error(`the build in ${outDir} does not carry the back-end placeholder`);
}

function textFiles(dir: string): string[] {
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && TEXT_FILES.has(extname(e.name)))
    .map((e) => join(e.parentPath, e.name));
}

/** Copies a placeholder build into outDir, pointed at backendUrl. */
export function pointBuildAt(builtDir: string, backendUrl: string, outDir: string): void {
  cpSync(builtDir, outDir, { recursive: true });
  for (const file of textFiles(outDir)) {
    const text = readFileSync(file, "utf8");
    if (text.includes(PLACEHOLDER)) writeFileSync(file, text.replaceAll(PLACEHOLDER, backendUrl));
  }
}

export interface PlaceholderBuild {
  dir: string;
  /** Removes the build when this process made it. */
  dispose(): void;
}

/** The runner's build when one was handed over, else a build of this process's own. */
export async function placeholderBuild(): Promise<PlaceholderBuild> {
  const given = process.env[BUILT_UI_SETTING];
  if (given) return { dir: given, dispose: () => undefined };
  const dir = mkdtempSync(join(tmpdir(), "druvo-ui-"));
  try {
    await buildPlaceholderUi(dir);
  } catch (e) {
    rmSync(dir, { recursive: true, force: true });
    throw e;
  }
  return { dir, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}
