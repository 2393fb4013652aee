import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Page } from "playwright-core";
import { build } from "vite";
import { CHROMIUM } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/codepane.ts`: the code review's pane in Chromium, built as
// the app is built. For files of 500, 5,000 and 50,000 lines, with a comment
// on every 50th line, it times the first paint of the pane; beside it the
// first paint of a bare React list of as many plain lines, in the same run.
// Then how long the highlighted lines take to replace the plain ones, and
// how long a scroll to the end and to the middle of the longest file takes
// to show its line. Figures are read from the median of each size.
// DRUVO_BENCH_RUNS (default 8).

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 8);
const webRoot = fileURLToPath(new URL("..", import.meta.url));
const TYPES: Record<string, string> = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };

async function builtPage(): Promise<{ dir: string; url: string; close: () => void }> {
  const dir = mkdtempSync(join(tmpdir(), "druvo-codepane-"));
  await build({
    root: webRoot,
    logLevel: "warn",
    build: { outDir: dir, emptyOutDir: true, rollupOptions: { input: join(webRoot, "bench/codepane/index.html") } },
  });
  const server = createServer((req, res) => {
    const path = join(dir, decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname));
    try {
      res.writeHead(200, { "content-type": TYPES[extname(path)] ?? "application/octet-stream" }).end(readFileSync(path));
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as { port: number };
  return { dir, url: `http://127.0.0.1:${port}/bench/codepane/index.html`, close: () => (server.close(), rmSync(dir, { recursive: true, force: true })) };
}

type Bench = {
  pane(n: number): Promise<number>;
  bare(n: number): Promise<number>;
  highlighted(): Promise<number>;
  scrollTo(line: number): Promise<number>;
  lines(): number;
};
const call = <K extends keyof Bench>(page: Page, name: K, ...args: Parameters<Bench[K]>) =>
  page.evaluate(([name, args]) => (window as unknown as { bench: Record<string, (...a: unknown[]) => unknown> }).bench[name]!(...args), [
    name,
    args,
  ] as const) as Promise<Awaited<ReturnType<Bench[K]>>>;

// As `describeFigure` reads it.
const median = (s: number[]) => [...s].sort((a, b) => a - b)[Math.ceil(s.length / 2) - 1]!;

async function main() {
  const site = await builtPage();
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--no-sandbox"] });
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    page.on("console", (m) => m.type() !== "log" && console.log(`page ${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => console.log(`page error: ${e.message}`));
    await page.goto(site.url);
    await page.waitForFunction(() => "bench" in window);
    const panes = new Map<number, Figure>();
    const bares = new Map<number, Figure>();
    const highlights = new Map<number, Figure>();
    const drawnLines = new Map<number, number>();
    for (const n of [500, 5000, 50_000]) {
      const pane: Figure = { name: `CodePane first paint, ${n} lines`, samples: [] };
      const bare: Figure = { name: `bare line list first paint, ${n} lines`, samples: [] };
      const hl: Figure = { name: `highlighted lines shown, ${n} lines`, samples: [] };
      for (let run = 0; run < RUNS + 1; run++) {
        const p = await call(page, "pane", n);
        drawnLines.set(n, await call(page, "lines"));
        const t = await call(page, "highlighted");
        const b = await call(page, "bare", n);
        if (run === 0) continue; // the first run loads code and the grammar
        pane.samples.push(p);
        hl.samples.push(t);
        bare.samples.push(b);
      }
      panes.set(n, pane);
      bares.set(n, bare);
      highlights.set(n, hl);
    }
    const scrolls: Figure = { name: "50,000 lines: scroll to the end, then the middle", samples: [] };
    for (let run = 0; run < RUNS; run++) {
      await call(page, "pane", 50_000);
      await call(page, "highlighted");
      scrolls.samples.push(await call(page, "scrollTo", 50_000), await call(page, "scrollTo", 25_000));
    }
    for (const f of [...panes.values(), ...bares.values(), ...highlights.values(), scrolls]) console.log(describeFigure(f));
    for (const [n, drawn] of drawnLines) console.log(`${n} lines: ${drawn} line nodes in the document`);
    const p5 = median(panes.get(5000)!.samples);
    const b5 = median(bares.get(5000)!.samples);
    const p50 = median(panes.get(50_000)!.samples);
    const verdict = (ok: boolean) => (ok ? "ok" : "TOO SLOW");
    console.log(`5,000 lines: pane ${p5.toFixed(1)} ms vs bare list ${b5.toFixed(1)} ms = ${(p5 / b5).toFixed(2)}x (at most 2x: ${verdict(p5 <= 2 * b5)})`);
    console.log(
      `50,000 lines: pane ${p50.toFixed(1)} ms vs 5,000 lines ${p5.toFixed(1)} ms = ${(p50 / p5).toFixed(2)}x (at most 3x: ${verdict(p50 <= 3 * p5)})`,
    );
  } finally {
    await browser.close();
    site.close();
  }
}

await main();
