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
const DRAWER_TASK = "Redesign the pricing page";

// The page's policy allows no evaluated text, and the test runner's compiler
// wraps named inner functions in helpers the page lacks: each step is sent as
// the text of one expression, which the browser's own protocol runs.
const UNTIL = `const until = async (test, what) => {
  const end = Date.now() + 20000;
  while (!test()) {
    if (Date.now() > end) return what;
    await new Promise((r) => setTimeout(r, 20));
  }
  return true;
};`;

const openPage = (id: string) => `(async () => { ${UNTIL}
  const item = document.querySelector('[data-testid="sidebar"] [data-sidebar-item="${id}"]');
  if (!item) return "no sidebar entry";
  item.click();
  return await until(() => {
    const shown = document.querySelectorAll('[data-testid="page-area"] > [data-page]');
    return item.getAttribute("aria-current") === "page" && shown.length === 1 && shown[0].childElementCount > 0 &&
      !shown[0].matches(".druvo-page-leave, .druvo-page-enter") &&
      !shown[0].querySelector('[data-testid="page-placeholder"], [aria-label="Loading"]');
  }, "did not show within 20 s");
})()`;

const openSection = (label: string) => `(async () => { ${UNTIL}
  const label = ${JSON.stringify(label)};
  const button = [...document.querySelectorAll('nav[aria-label="Settings sections"] button')].find((b) => b.textContent === label);
  if (!button) return "no settings section";
  button.click();
  return await until(() => {
    const panel = document.querySelector(".settings-content");
    return button.getAttribute("aria-current") === "page" && panel && panel.childElementCount > 0 &&
      !panel.querySelector(':scope > .settings-muted, [aria-label="Loading"]');
  }, "did not show within 20 s");
})()`;

const drawer = `(async () => { ${UNTIL}
  const title = ${JSON.stringify(DRAWER_TASK)};
  const drawer = () => document.querySelector('[data-testid="board-open-task"]');
  const card = () => [...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.innerText.includes(title));
  const listed = await until(card, "no task card " + title);
  if (listed !== true) return listed;
  card().click();
  const opened = await until(() => drawer()?.getAttribute("data-tab"), "the drawer did not open");
  if (opened !== true) return opened;
  const tabs = () => [...drawer().querySelectorAll('[role="tablist"][aria-label="Task views"] [role="tab"]')];
  const settled = await until(() => tabs().some((b) => b.textContent === "Preview"), "the drawer shows no Preview tab");
  if (settled !== true) return settled;
  for (const tab of tabs().map((b) => b.textContent)) {
    const name = tab.toLowerCase();
    const shown = await until(() => {
      if (drawer()?.getAttribute("data-tab") !== name) tabs().find((b) => b.textContent === tab)?.click();
      const body = drawer()?.querySelector(".drawer-body");
      return drawer()?.getAttribute("data-tab") === name && body && body.childElementCount > 0 &&
        !body.querySelector('[aria-label="Loading"], [aria-busy="true"]');
    }, "the drawer's " + tab + " tab did not show");
    if (shown !== true) return shown;
  }
  drawer().querySelector('button[aria-label="Close"]').click();
  return await until(() => !drawer(), "the drawer did not close");
})()`;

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
    const pages = (await page.evaluate(
      `[...document.querySelectorAll('[data-testid="sidebar"] [data-sidebar-item]')].map((b) => b.getAttribute("data-sidebar-item"))`,
    )) as string[];
    const stops: Stop[] = [];
    for (const id of pages) {
      stops.push({ section: false, name: id });
      await visit(page, stops.at(-1)!);
      if (id !== "settings") continue;
      const labels = (await page.evaluate(
        `[...document.querySelectorAll('nav[aria-label="Settings sections"] button')].map((b) => b.textContent)`,
      )) as string[];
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
