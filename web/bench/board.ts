import { ConvexClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import { loadavg } from "node:os";
import type { Page } from "playwright-core";
import WebSocket from "ws";
import { people, SEED_PASSWORD, startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npm run bench` (after the shell's): the task board in Chromium against
// the dev back end. Prints how long the board takes to show its columns with
// 200 and with 2000 tasks, and their ratio, which must stay within 2; then
// the time from a status change written to the back end until the card
// has left its column for the new one (at most 100 ms), and how many cards
// each such push draws: the moved one at most once, never a card already
// drawn whose task did not change (cards the move brings into a column's
// drawn margin are counted apart), and how many columns it draws (the two
// the card left and joined). The push's time is split in two: from the
// write until the page receives the pushed task list (the dev back end runs
// in this process: its queries run again and the list is sent), and from
// there until the frame that shows it (the page's part: reading the answer,
// drawing, laying out). Beside it the CPU time the push cost the page's main
// thread (thread time, which does not grow when other processes hold the
// cores) and this process.
// DRUVO_BENCH_RUNS (default 5) sets the renders per size.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 5);
const SMALL = 200;
const LARGE = 2000;
const MOVES = 10;
const MAX_RATIO = 2;
const MAX_MOVE_MS = 100;
const BOARD_STATES = new Set(["backlog", "todo", "in_progress", "testing", "review", "done"]);

interface Row {
  _id: string;
  status: string;
}

/** Seeds the back end afresh with `total` tasks; answers how many of them the board shows. */
async function seedTo(h: Harness, total: number): Promise<number> {
  await h.reset();
  const seeded = (await h.rows<Row>("tasks")).length;
  const res = await h.control("seed-tasks", { count: total - seeded });
  if (!res.ok) throw new Error(`seed-tasks answered ${res.status}: ${await res.text()}`);
  return (await h.rows<Row>("tasks")).filter((t) => BOARD_STATES.has(t.status)).length;
}

/**
 * Milliseconds from the start of the navigation until the board's column
 * counts add up to `cards` and every column holding tasks shows its first
 * cards (a long column draws only those in and near its view).
 */
async function boardRender(h: Harness, cards: number): Promise<number> {
  // Signed in afresh each time: a long-lived context's stored session was
  // seen to lapse on a loaded machine, leaving the sign-in page.
  const page = await h.signIn("olivia");
  try {
    await page.goto("/dashboard", { waitUntil: "commit" });
    const at = await page.waitForFunction(
      (n) => {
        const columns = [...document.querySelectorAll('section[data-testid^="column-"]')];
        let total = 0;
        for (const column of columns) {
          const count = Number(column.querySelector('[data-testid="column-count"]')?.textContent ?? "0");
          if (count > 0 && column.querySelector('[data-testid="task-card"]') === null) return false;
          total += count;
        }
        return columns.length > 0 && total === n && performance.now();
      },
      cards,
      { polling: "raf", timeout: 120_000 },
    );
    return (await at.jsonValue()) as number;
  } finally {
    await page.context().close();
  }
}

async function sizeFigure(h: Harness, total: number): Promise<Figure> {
  const cards = await seedTo(h, total);
  const figure: Figure = { name: `board render, ${total} tasks`, samples: [] };
  await boardRender(h, cards); // warm-up: code and fonts cached
  for (let run = 0; run < RUNS; run++) figure.samples.push(await boardRender(h, cards));
  return figure;
}

async function signedInClient(h: Harness): Promise<ConvexClient> {
  const client = new ConvexClient(h.dev.url, {
    webSocketConstructor: WebSocket as unknown as typeof globalThis.WebSocket,
    skipConvexDeploymentUrlCheck: true,
    unsavedChangesWarning: false,
  });
  const result = (await client.action(makeFunctionReference<"action">("auth:signIn"), {
    provider: "password",
    params: { email: people.olivia, password: SEED_PASSWORD, flow: "signIn" },
  })) as { tokens: { token: string } };
  client.setAuth(async () => result.tokens.token);
  return client;
}

interface PushRenders {
  moved: number;
  unchanged: number;
  newlyDrawn: number;
  columns: number;
}

type Counts = Record<string, number>;

/** When the page received each long message (the pushed task list), by the clock Date.now() reads on both sides. */
type Arrivals = Array<{ at: number; length: number }>;

/** The card renders counted, split into the moved card, cards drawn before whose task did not change, and cards drawn anew. */
function pushRenders(counts: Counts, movedId: string, drawnBefore: ReadonlySet<string>): PushRenders {
  const out: PushRenders = { moved: 0, unchanged: 0, newlyDrawn: 0, columns: 0 };
  for (const [key, n] of Object.entries(counts)) {
    if (key.startsWith("column:")) out.columns += n;
    if (!key.startsWith("card:")) continue;
    const id = key.slice("card:".length);
    if (id === movedId) out.moved += n;
    else if (drawnBefore.has(id)) out.unchanged += n;
    else out.newlyDrawn += n;
  }
  return out;
}

const settle = (page: Page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

/**
 * Milliseconds from a status write for a card drawn in the "Todo" column
 * until that column no longer holds it and the "In Progress" column counts
 * one more (where in that column the card lands may lie outside its drawn
 * cards), and the cards each push drew.
 */
async function moveFigure(h: Harness): Promise<{ time: Figure; toPage: Figure; onPage: Figure; pageCpu: Figure; backEndCpu: Figure; renders: PushRenders[] }> {
  await seedTo(h, LARGE);
  const todo = new Set((await h.rows<Row>("tasks")).filter((t) => t.status === "todo").map((t) => t._id));
  const page: Page = await h.signIn("olivia");
  // The interface counts renders only where this object exists before it loads.
  await page.context().addInitScript(() => {
    (window as unknown as { __druvoRenderCounts: Counts }).__druvoRenderCounts = {};
    // The time each long message reaches the page, before the client reads it.
    const arrivals: Arrivals = [];
    (window as unknown as { __druvoArrivals: Arrivals }).__druvoArrivals = arrivals;
    const handler = Object.getOwnPropertyDescriptor(WebSocket.prototype, "onmessage")!;
    Object.defineProperty(WebSocket.prototype, "onmessage", {
      configurable: true,
      get(this: WebSocket) {
        return handler.get!.call(this) as unknown;
      },
      set(this: WebSocket, read: ((e: MessageEvent) => void) | null) {
        handler.set!.call(
          this,
          read &&
            function (this: WebSocket, e: MessageEvent) {
              if (typeof e.data === "string" && e.data.length > 100_000) arrivals.push({ at: Date.now(), length: e.data.length });
              read.call(this, e);
            },
        );
      },
    });
  });
  const client = await signedInClient(h);
  const figure: Figure = { name: `status change to new column, ${LARGE} tasks`, samples: [] };
  const toPage: Figure = { name: "  write → the list reaches the page", samples: [] };
  const onPage: Figure = { name: "  the list reaches the page → shown", samples: [] };
  const pageCpu: Figure = { name: "  page CPU per push", samples: [] };
  const backEndCpu: Figure = { name: "  back end CPU per push", samples: [] };
  const renders: PushRenders[] = [];
  try {
    await page.goto("/dashboard");
    await page.getByTestId("task-card").first().waitFor({ timeout: 120_000 });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
    const cpuNow = async () => ((await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")?.value ?? 0) * 1000;
    for (let move = 0; move < MOVES; move++) {
      // Settle, note which cards are drawn and count afresh.
      await settle(page);
      const drawn = await page.evaluate(() => {
        const counts = (window as unknown as { __druvoRenderCounts: Counts }).__druvoRenderCounts;
        for (const key of Object.keys(counts)) delete counts[key];
        (window as unknown as { __druvoArrivals: Arrivals }).__druvoArrivals.length = 0;
        // Inline only: the page lacks the helpers the compiler wraps named functions in.
        const all = [...document.querySelectorAll<HTMLElement>('[data-testid="task-card"]')].map((n) => n.dataset.taskId ?? "");
        const todo = [...document.querySelectorAll<HTMLElement>('[data-testid="column-todo"] [data-testid="task-card"]')].map((n) => n.dataset.taskId ?? "");
        const inProgress = Number(document.querySelector('[data-testid="column-in_progress"] [data-testid="column-count"]')?.textContent);
        return { all, todo, inProgress };
      });
      const id = drawn.todo.find((t) => todo.has(t));
      if (id === undefined) throw new Error("no card in state todo drawn in the Todo column");
      todo.delete(id);
      const seen = page.waitForFunction(
        ([id, count]) =>
          document.querySelector(`[data-testid="column-todo"] [data-task-id="${id}"]`) === null &&
          document.querySelector('[data-testid="column-in_progress"] [data-testid="column-count"]')?.textContent === String(count) &&
          Date.now(),
        [id, drawn.inProgress + 1] as const,
        { polling: "raf", timeout: 60_000 },
      );
      const cpu0 = await cpuNow();
      const own0 = process.cpuUsage();
      const t0 = Date.now();
      await client.mutation(makeFunctionReference<"mutation">("tasks:updateStatus"), { id, status: "in_progress", agentId: "vudezu" });
      const shownAt = (await (await seen).jsonValue()) as number;
      figure.samples.push(shownAt - t0);
      const arrived = await page.evaluate(() => (window as unknown as { __druvoArrivals: Arrivals }).__druvoArrivals.map((a) => a.at));
      // The last list before the frame that showed the move is the one that carried it.
      const carried = arrived.filter((at) => at <= shownAt).at(-1);
      if (carried !== undefined) {
        toPage.samples.push(carried - t0);
        onPage.samples.push(shownAt - carried);
      }
      const own = process.cpuUsage(own0);
      backEndCpu.samples.push((own.user + own.system) / 1000);
      await settle(page);
      pageCpu.samples.push((await cpuNow()) - cpu0);
      const counts = await page.evaluate(() => ({ ...(window as unknown as { __druvoRenderCounts: Counts }).__druvoRenderCounts }));
      renders.push(pushRenders(counts, id, new Set(drawn.all)));
    }
  } finally {
    await client.close();
    await page.context().close();
  }
  return { time: figure, toPage, onPage, pageCpu, backEndCpu, renders };
}

const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const small = await sizeFigure(h, SMALL);
    const large = await sizeFigure(h, LARGE);
    const move = await moveFigure(h);
    console.log(
      `== task board benchmarks (Chromium, dev back end, ${RUNS} runs; load average ${loadavg()
        .map((v) => v.toFixed(1))
        .join(" ")})`,
    );
    for (const figure of [small, large, move.time, move.toPage, move.onPage, move.pageCpu, move.backEndCpu]) console.log(describeFigure(figure));
    const ratio = median(large.samples) / median(small.samples);
    console.log(`board render ratio ${LARGE}/${SMALL} tasks: ${ratio.toFixed(2)} (at most ${MAX_RATIO})`);
    const per = (pick: (r: PushRenders) => number) => move.renders.map(pick).join(" ");
    console.log(`card renders per status push, ${move.renders.length} pushes: the moved card ${per((r) => r.moved)}`);
    console.log(`  cards drawn before, task unchanged: ${per((r) => r.unchanged)}; cards drawn anew at a column's margin: ${per((r) => r.newlyDrawn)}`);
    console.log(`column renders per status push (the board has 4): ${per((r) => r.columns)}`);
    const failures: string[] = [];
    if (ratio > MAX_RATIO) failures.push(`board render ratio ${ratio.toFixed(2)} > ${MAX_RATIO}`);
    const moveMs = median(move.time.samples);
    if (moveMs > MAX_MOVE_MS) failures.push(`a status change takes ${moveMs.toFixed(1)} ms (median) to show > ${MAX_MOVE_MS} ms`);
    // The moved card is drawn once where it lands, or not at all when it lands outside the drawn cards.
    if (move.renders.some((r) => r.moved > 1 || r.unchanged !== 0))
      failures.push("a status push drew the moved card more than once, or drew unchanged cards again");
    for (const f of failures) console.error(f);
    if (failures.length > 0) process.exitCode = 1;
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`board benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
