import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { BrowserContext, CDPSession, Page } from "playwright-core";
import { pointBuildAt } from "../e2e/builtUi";
import { startHarness, type Harness } from "../e2e/harness";
import { serveStatic, type StaticServer } from "../dev-backend/src/staticServer";
import { describeFigure, type Figure } from "./figures";
import { describeStartup, startupFiles } from "./startupChunk";

// `npm run bench`: the signed-in shell in Chromium against the dev back end
// holding a large organisation. Prints how long the shell takes to show its
// first page after a navigation (sign-in tokens already stored, so this is
// a returning user's start), and how long a tab switch from the sidebar
// takes on a tab's first visit (its code loads) and on a return. It runs
// with a tenth of the tasks first and prints each large figure's ratio to
// the small one: the first render and every first visit must stay within 2,
// a return within 300 ms. Beside each time it prints the main thread's CPU
// time of the page for the same span (Chromium's own count, in thread time:
// it does not grow when other processes hold the machine's cores), and the
// ratios of those.
// DRUVO_BENCH_TASKS (default 2000) and DRUVO_BENCH_RUNS (default 10) tune it;
// DRUVO_BENCH_SHOT=<file.png> saves the first run's page to look at.
// It also prints what the start-up chunk weighs (the files web/dist/index.html
// names, raw and with Brotli; `npm run build` first). DRUVO_BENCH_BEFORE=<dir>
// names an older build made against the test back-end placeholder (as the
// browser tests build it, e.g. the main branch's tree): its start-up chunk
// is printed beside, and its first render timed in the same run, the two
// builds taking turns against the same back end.

const TASKS = Number(process.env.DRUVO_BENCH_TASKS ?? 2000);
const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 10);
const MAX_RATIO = 2;
const MAX_RETURN_MS = 300;

const START_TAB = "overview";

/** Sidebar entry → the tab it shows; the last one returns to the start. */
const SWITCHES: ReadonlyArray<[string, string]> = [
  ["tasks", "dashboard"],
  ["agents", "agents"],
  ["projects", "projects"],
  ["settings", "settings"],
  ["overview", START_TAB],
];

/** Seeds the back end afresh up to `total` tasks, copies of a seeded one. */
async function seedTasks(h: Harness, total: number): Promise<void> {
  await h.reset();
  const seeded = await h.rows<Record<string, unknown>>("tasks");
  const statuses = [...new Set(seeded.map((t) => String(t.status)))];
  const { _id, _creationTime, ...template } = seeded[0]!;
  void _id;
  void _creationTime;
  const now = Date.now();
  const docs = Array.from({ length: Math.max(0, total - seeded.length) }, (_, i) => ({
    ...template,
    title: `Benchmark task ${i + 1}`,
    description: `Benchmark task ${i + 1}.`,
    status: statuses[i % statuses.length],
    updatedAt: now - i * 60_000,
  }));
  for (let i = 0; i < docs.length; i += 500) await h.seed("tasks", docs.slice(i, i + 500));
}

// A tab has rendered when the page area shows its page (not the one still
// fading out) with content and no loading placeholder or mark left in it. (Checked inline in each page
// function: the page's policy allows no evaluated text, and the test
// runner's compiler wraps named inner functions in helpers the page lacks.)
const AREA = '[data-testid="page-area"] > [data-page="%"]';
const LOADING = '[data-testid="page-placeholder"], [aria-label="Loading"]';

const webDist = fileURLToPath(new URL("../dist/", import.meta.url));

/** The older build, served against the harness's back end, and a signed-in context for it. */
async function beforeBuild(h: Harness, dir: string, signedIn: BrowserContext): Promise<{ context: BrowserContext; close(): Promise<void> }> {
  const work = mkdtempSync(join(tmpdir(), "druvo-bench-before-"));
  pointBuildAt(dir, h.dev.url, join(work, "ui"));
  const ui: StaticServer = await serveStatic(join(work, "ui"));
  // The stored sign-in moves over to the other server's origin.
  const state = await signedIn.storageState();
  const context = await h.browser.newContext({
    baseURL: ui.url,
    viewport: { width: 1280, height: 800 },
    storageState: { cookies: state.cookies, origins: state.origins.map((o) => ({ ...o, origin: new URL(ui.url).origin })) },
  });
  return {
    context,
    async close() {
      await context.close();
      await ui.close();
      rmSync(work, { recursive: true, force: true });
    },
  };
}

/** Milliseconds from the start of the navigation until the signed-in shell shows its first tab. */
async function firstRender(page: Page): Promise<number> {
  await page.goto(`/${START_TAB}`, { waitUntil: "commit" });
  const at = await page.waitForFunction(
    ([area, loading]) => {
      const shown = document.querySelector(area);
      const done =
        document.querySelector('[data-testid="sidebar"]') !== null && shown !== null && shown.childElementCount > 0 && shown.querySelector(loading) === null;
      return done && performance.now();
    },
    [AREA.replace("%", START_TAB), LOADING] as const,
    { polling: "raf", timeout: 60_000 },
  );
  return (await at.jsonValue()) as number;
}

/** Milliseconds from a sidebar click until the frame after the tab has rendered. */
function tabSwitch(page: Page, item: string, tab: string): Promise<number> {
  return page.evaluate(
    async ([item, area, loading]) => {
      const t0 = performance.now();
      (document.querySelector(`[data-sidebar-item="${item}"]`) as HTMLElement).click();
      for (let frames = 0; ; frames++) {
        const shown = document.querySelector(area);
        if (shown !== null && shown.childElementCount > 0 && shown.querySelector(loading) === null) break;
        if (frames > 3600) throw new Error(`${area} did not render`);
        await new Promise((r) => requestAnimationFrame(r));
      }
      await new Promise((r) => requestAnimationFrame(r));
      return performance.now() - t0;
    },
    [item, AREA.replace("%", tab), LOADING] as const,
  );
}

/** The page's main-thread CPU time so far, in milliseconds. */
async function pageCpu(cdp: CDPSession): Promise<number> {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return (metrics.find((m) => m.name === "TaskDuration")?.value ?? 0) * 1000;
}

/** A timing and the page's CPU time over it, each pushed to its figure. */
interface Measured {
  time: Figure;
  cpu: Figure;
}

const measured = (name: string): Measured => ({ time: { name, samples: [] }, cpu: { name: `${name}, CPU`, samples: [] } });

async function measure(cdp: CDPSession, into: Measured, run: () => Promise<number>): Promise<void> {
  const before = await pageCpu(cdp);
  into.time.samples.push(await run());
  into.cpu.samples.push((await pageCpu(cdp)) - before);
}

interface SizeFigures {
  start: Measured;
  first: Map<string, Measured>;
  again: Map<string, Measured>;
}

async function sizeFigures(h: Harness, total: number): Promise<SizeFigures> {
  await seedTasks(h, total);
  const start = measured("first render of the signed-in shell");
  const first = new Map(SWITCHES.filter(([, tab]) => tab !== START_TAB).map(([, tab]) => [tab, measured(`tab switch, first visit: ${tab}`)]));
  const again = new Map(SWITCHES.map(([, tab]) => [tab, measured(`tab switch, return: ${tab}`)]));
  for (let run = 0; run < RUNS; run++) {
    // Signed in afresh each run: a long-lived context's stored session was
    // seen to lapse on a loaded machine, leaving the sign-in page.
    const page = await h.signIn("olivia");
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
    await measure(cdp, start, () => firstRender(page));
    for (const [item, tab] of SWITCHES) await measure(cdp, first.get(tab) ?? again.get(tab)!, () => tabSwitch(page, item, tab));
    for (const [item, tab] of SWITCHES) await measure(cdp, again.get(tab)!, () => tabSwitch(page, item, tab));
    if (run === 0 && total === TASKS && process.env.DRUVO_BENCH_SHOT) await page.screenshot({ path: process.env.DRUVO_BENCH_SHOT });
    await page.context().close();
  }
  return { start, first, again };
}

const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;
const load = () =>
  loadavg()
    .map((v) => v.toFixed(1))
    .join(" ");

async function main(): Promise<void> {
  const beforeDir = process.env.DRUVO_BENCH_BEFORE;
  if (!existsSync(join(webDist, "index.html"))) throw new Error(`no build in ${webDist}: run npm run build first`);
  console.log("== start-up chunk (what index.html names before the first paint)");
  if (beforeDir) for (const line of describeStartup("before", startupFiles(beforeDir))) console.log(line);
  for (const line of describeStartup(beforeDir ? "after" : "web/dist", startupFiles(webDist))) console.log(line);

  const h = await startHarness();
  try {
    const smallTasks = Math.round(TASKS / 10);
    const loadBefore = load();
    const small = await sizeFigures(h, smallTasks);
    const large = await sizeFigures(h, TASKS);
    console.log(`== page benchmarks (Chromium, dev back end, ${RUNS} runs; load average ${loadBefore} before, ${load()} after)`);
    const failures: string[] = [];
    for (const [tasks, sized] of [
      [smallTasks, small],
      [TASKS, large],
    ] as const) {
      console.log(`-- ${tasks} tasks`);
      const all = [sized.start, ...sized.first.values(), ...sized.again.values()];
      for (const figure of all) console.log(describeFigure(figure.time));
      for (const figure of all) console.log(describeFigure(figure.cpu));
    }
    console.log(`-- ${TASKS} against ${smallTasks} tasks (medians; times at most ${MAX_RATIO})`);
    const pairs: Array<[Measured, Measured]> = [
      [small.start, large.start],
      ...[...small.first.keys()].map((k) => [small.first.get(k)!, large.first.get(k)!] as [Measured, Measured]),
    ];
    for (const [a, b] of pairs) {
      const ratio = median(b.time.samples) / median(a.time.samples);
      const cpuRatio = median(b.cpu.samples) / median(a.cpu.samples);
      console.log(`${b.time.name.padEnd(44)} ratio ${ratio.toFixed(2)}  CPU ratio ${cpuRatio.toFixed(2)}`);
      if (ratio > MAX_RATIO) failures.push(`${b.time.name}: ratio ${ratio.toFixed(2)} > ${MAX_RATIO}`);
    }
    for (const { time: figure } of large.again.values()) {
      if (median(figure.samples) > MAX_RETURN_MS)
        failures.push(`${figure.name} at ${TASKS} tasks: ${median(figure.samples).toFixed(1)} ms > ${MAX_RETURN_MS} ms`);
    }
    for (const f of failures) console.error(f);
    if (failures.length > 0) process.exitCode = 1;
    if (beforeDir) {
      const signedIn = await h.signIn("olivia");
      const context = signedIn.context();
      await signedIn.close();
      const old = await beforeBuild(h, beforeDir, context);
      try {
        // Taking turns, so both builds see the same load on the machine.
        const before: Figure = { name: "first render, before (DRUVO_BENCH_BEFORE)", samples: [] };
        const after: Figure = { name: "first render, after (this tree)", samples: [] };
        for (let run = 0; run < RUNS; run++) {
          for (const [figure, ctx] of [
            [before, old.context],
            [after, context],
          ] as const) {
            const page = await ctx.newPage();
            try {
              figure.samples.push(await firstRender(page));
            } catch (e) {
              await page.screenshot({ path: join(fileURLToPath(new URL("../../artifacts/", import.meta.url)), "bench-first-render-timeout.png") });
              throw e;
            }
            await page.close();
          }
        }
        console.log(`== first render, before and after (Chromium, dev back end, ${TASKS} tasks, ${RUNS} runs each)`);
        console.log(describeFigure(before));
        console.log(describeFigure(after));
      } finally {
        await old.close();
      }
    }
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`page benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
