import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { BUILT_UI_SETTING, buildPlaceholderUi } from "./builtUi";

// `npm run e2e [-- file.e2e.ts ...]`: builds the user interface once, then
// runs the browser-test files side by side, each in its own process with
// its own dev back end and Chromium. DRUVO_E2E_JOBS sets how many files run
// at once (default: half the cores; each file drives a whole browser).

const webRoot = fileURLToPath(new URL("..", import.meta.url));
const e2eDir = join(webRoot, "e2e");

function testFiles(): string[] {
  const named = process.argv.slice(2);
  if (named.length > 0) return named;
  return readdirSync(e2eDir)
    .filter((f) => f.endsWith(".e2e.ts"))
    .sort()
    .map((f) => relative(webRoot, join(e2eDir, f)));
}

function jobs(): number {
  const given = Number(process.env.DRUVO_E2E_JOBS);
  return Number.isInteger(given) && given > 0 ? given : Math.max(1, Math.floor(availableParallelism() / 2));
}

async function main(): Promise<number> {
  const built = mkdtempSync(join(tmpdir(), "druvo-ui-"));
  try {
    const t0 = Date.now();
    await buildPlaceholderUi(built);
    const files = testFiles();
    console.log(`[e2e] interface built in ${((Date.now() - t0) / 1000).toFixed(1)} s; ${files.length} files, ${jobs()} at a time`);
    const child = spawn(process.execPath, ["--import", "tsx", "--test", `--test-concurrency=${jobs()}`, "--test-reporter=spec", ...files], {
      cwd: webRoot,
      stdio: "inherit",
      env: { ...process.env, [BUILT_UI_SETTING]: built },
    });
    const forward = (signal: NodeJS.Signals) => child.kill(signal);
    process.on("SIGINT", forward);
    process.on("SIGTERM", forward);
    return await new Promise<number>((resolve) => child.on("exit", (code, signal) => resolve(code ?? (signal ? 1 : 0))));
  } finally {
    rmSync(built, { recursive: true, force: true });
  }
}

main().then(
  (code) => process.exit(code),
  (e: unknown) => {
    console.error(`[e2e] ${e instanceof Error ? e.stack : String(e)}`);
    process.exit(1);
  },
);
