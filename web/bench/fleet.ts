import type { Page } from "playwright-core";
import { startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/fleet.ts`: the fleet floor in Chromium against the dev back
// end, with 50 and then 500 agents of ten tasks each. Prints, per size, how
// long the page takes to mount from a sidebar click, how long a list change
// (one task put in progress in the back end) takes to reach the agent's tile,
// and what one 10 s tick costs the page; then the growth from 50 to 500
// agents, which should stay at most linear (×10).
// DRUVO_BENCH_RUNS (default 8) tunes it.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 8);
const SIZES = [50, 500] as const;
const TASKS_PER_AGENT = 10;
const HOUR = 3_600_000;

async function seedFleet(h: Harness, agents: number): Promise<void> {
  const [org] = await h.rows<{ _id: string }>("organizations");
  const organizationId = org!._id;
  const now = Date.now();
  const statuses = ["online", "busy", "offline", "idle"];
  const agentDocs = Array.from({ length: agents }, (_, i) => ({
    organizationId,
    agentId: `bench-${i}`,
    name: `Bench agent ${i}`,
    type: i % 7 === 0 ? "lead" : "engineer",
    description: "Runs benchmark work through the floor",
    status: statuses[i % statuses.length],
    lastSeenAt: now - (i % 48) * HOUR,
  }));
  for (let i = 0; i < agentDocs.length; i += 500) await h.seed("agents", agentDocs.slice(i, i + 500));
  const taskStatuses = ["todo", "done", "in_progress", "review", "done"];
  const taskDocs = Array.from({ length: agents * TASKS_PER_AGENT }, (_, i) => ({
    organizationId,
    title: `Bench task ${i}`,
    status: taskStatuses[i % taskStatuses.length],
    assignedTo: `bench-${i % agents}`,
    createdAt: now - (i % 7) * 24 * HOUR - HOUR,
    updatedAt: now - (i % 50) * 60_000,
    completedAt: i % 5 === 1 ? now - (i % 30) * HOUR : undefined,
  }));
  for (let i = 0; i < taskDocs.length; i += 500) await h.seed("tasks", taskDocs.slice(i, i + 500));
}

/** Keeps the callbacks of 10 s intervals, so a tick can be run on demand. */
async function captureTicks(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const ticks: Array<() => void> = [];
    (window as unknown as { fleetTicks: typeof ticks }).fleetTicks = ticks;
    const original = window.setInterval.bind(window);
    window.setInterval = ((handler: () => void, ms?: number, ...rest: unknown[]) => {
      if (ms === 10_000) ticks.push(handler);
      return original(handler, ms, ...rest);
    }) as typeof window.setInterval;
  });
}

/** Milliseconds from a sidebar click until the frame after the floor shows its tiles. */
function mount(page: Page, from: string): Promise<number> {
  return page.evaluate(async (from) => {
    (document.querySelector(`[data-sidebar-item="${from}"]`) as HTMLElement).click();
    for (let f = 0; document.querySelector('[data-testid="page-swarm"]') !== null; f++) {
      if (f > 3600) throw new Error("the floor did not leave");
      await new Promise((r) => requestAnimationFrame(r));
    }
    const t0 = performance.now();
    (document.querySelector('[data-sidebar-item="fleet"]') as HTMLElement).click();
    for (let f = 0; document.querySelector('[data-testid="fleet-tile"]') === null; f++) {
      if (f > 3600) throw new Error("the floor did not render");
      await new Promise((r) => requestAnimationFrame(r));
    }
    await new Promise((r) => requestAnimationFrame(r));
    return performance.now() - t0;
  }, from);
}

/** Milliseconds from one task put in progress in the back end until its agent's tile shows it. */
async function listChange(h: Harness, page: Page, run: number): Promise<number> {
  const [org] = await h.rows<{ _id: string }>("organizations");
  const title = `Bench live run ${run}`;
  const waiting = page.evaluate(async (title) => {
    const t0 = performance.now();
    for (let f = 0; ; f++) {
      const tile = document.querySelector('[data-testid="fleet-tile"][data-agent-id="bench-3"]');
      if (tile?.textContent?.includes(title)) break;
      if (f > 3600) throw new Error("the tile did not change");
      await new Promise((r) => requestAnimationFrame(r));
    }
    return performance.now() - t0;
  }, title);
  await h.seed("tasks", [
    { organizationId: org!._id, title, status: "in_progress", assignedTo: "bench-3", createdAt: Date.now(), updatedAt: Date.now() + run },
  ]);
  return waiting;
}

/** Milliseconds for the page's last 10 s tick and the frame after it. */
function tick(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const ticks = (window as unknown as { fleetTicks: Array<() => void> }).fleetTicks;
    const t0 = performance.now();
    ticks.at(-1)!();
    await new Promise((r) => requestAnimationFrame(r));
    await new Promise((r) => requestAnimationFrame(r));
    return performance.now() - t0;
  });
}

const median = (f: Figure) => [...f.samples].sort((a, b) => a - b)[Math.floor(f.samples.length / 2)]!;

async function main(): Promise<void> {
  const h = await startHarness();
  const results = new Map<number, { mount: Figure; change: Figure; tick: Figure }>();
  try {
    for (const size of SIZES) {
      await h.reset();
      await seedFleet(h, size);
      const page = await h.signIn("olivia");
      await captureTicks(page);
      await page.reload();
      await page.getByTestId("sidebar").waitFor();
      const figures = {
        mount: { name: `${size} agents: mount`, samples: [] as number[] },
        change: { name: `${size} agents: list change to tile`, samples: [] as number[] },
        tick: { name: `${size} agents: one tick`, samples: [] as number[] },
      };
      for (let run = 0; run < RUNS; run++) {
        figures.mount.samples.push(await mount(page, "overview"));
        figures.change.samples.push(await listChange(h, page, run));
        figures.tick.samples.push(await tick(page));
      }
      results.set(size, figures);
    }
    console.log(`== fleet floor benchmark (Chromium, dev back end, ${TASKS_PER_AGENT} tasks per agent, ${RUNS} runs)`);
    for (const figures of results.values()) for (const f of Object.values(figures)) console.log(describeFigure(f));
    const [small, large] = SIZES.map((s) => results.get(s)!);
    const growth = (key: "mount" | "change" | "tick") => (median(large![key]) / median(small![key])).toFixed(1);
    console.log(
      `growth ${SIZES[0]} → ${SIZES[1]} agents (×${SIZES[1] / SIZES[0]} data): mount ×${growth("mount")}, list change ×${growth("change")}, tick ×${growth("tick")}`,
    );
    for (const size of SIZES) {
      const f = results.get(size)!;
      console.log(`${size} agents: a tick costs ${((median(f.tick) / median(f.change)) * 100).toFixed(0)}% of a list change`);
    }
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`fleet benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
