import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { CDPSession, Page } from "playwright-core";
import { startHarness } from "../e2e/harness";

// `npx tsx bench/tour-memory.ts`: the window's long page tour in Chromium
// against the dev back end (every sidebar page, every settings section
// after the settings page, and every tenth switch a task's drawer with each
// of its tabs), printing after the warm round and after each round of the
// tour, once the script heap has been collected, the page's documents, DOM
// nodes, event listeners and script heap: what the page itself keeps per
// visit, apart from any engine. DRUVO_BENCH_ROUNDS (default 6) sets the
// rounds.

const ROUNDS = Number(process.env.DRUVO_BENCH_ROUNDS ?? 6);
// The tour's steps are the window's own (tests/gui/page_tour.js). The
// page's policy allows no evaluated text: each step is sent as the text of
// one expression, which the browser's own protocol runs.
const TOUR = readFileSync(fileURLToPath(new URL("../../tests/gui/page_tour.js", import.meta.url)), "utf8");
const inPage = (call: string) => `(async () => { ${TOUR}\nreturn await druvoTour.${call}; })()`;
const openPage = (id: string) => inPage(`open(${JSON.stringify(id)})`);
const openSection = (label: string) => inPage(`openSection(${JSON.stringify(label)})`);
const drawer = inPage("drawer()");

interface Stop {
  section: boolean;
  name: string;
}

async function step(page: Page, script: string, what: string): Promise<void> {
  const outcome = await page.evaluate(script);
  if (outcome !== true) throw new Error(`${what}: ${JSON.stringify(outcome)}`);
}

async function visit(page: Page, stop: Stop): Promise<void> {
  if (stop.section) await step(page, openPage("settings"), "settings");
  await step(page, stop.section ? openSection(stop.name) : openPage(stop.name), stop.name);
}

async function visitDrawer(page: Page): Promise<void> {
  await step(page, openPage("tasks"), "tasks");
  await step(page, drawer, "the drawer");
}

/** The page's counters once its script heap has been collected. */
async function counters(cdp: CDPSession): Promise<string> {
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("HeapProfiler.collectGarbage");
  const dom = await cdp.send("Memory.getDOMCounters");
  const heap = await cdp.send("Runtime.getHeapUsage");
  return `${dom.documents} documents, ${dom.nodes} nodes, ${dom.jsEventListeners} listeners, script heap ${(heap.usedSize / 1048576).toFixed(2)} MiB`;
}

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const page = await h.signIn("olivia");
    const cdp = await page.context().newCDPSession(page);
    const pages = (await page.evaluate(inPage("sidebarPages()"))) as string[];
    const stops: Stop[] = [];
    for (const id of pages) {
      stops.push({ section: false, name: id });
      await visit(page, stops.at(-1)!);
      if (id !== "settings") continue;
      const labels = (await page.evaluate(inPage("sections()"))) as string[];
      for (const label of labels) {
        stops.push({ section: true, name: label });
        await visit(page, stops.at(-1)!);
      }
    }
    await visitDrawer(page);
    console.log(`== The long page tour in Chromium (${stops.length} stops, the drawer every tenth switch)`);
    console.log(`after the warm round: ${await counters(cdp)}`);
    let switches = 0;
    for (let round = 1; round <= ROUNDS; round++) {
      for (const stop of stops) {
        if (++switches % 10 === 0) {
          await visitDrawer(page);
          switches++;
        }
        await visit(page, stop);
      }
      console.log(`after ${switches} switches: ${await counters(cdp)}`);
    }
  } finally {
    await h.close();
  }
}

main().then(
  () => process.exit(0),
  (err: unknown) => {
    console.error(err);
    process.exit(1);
  },
);
