import { ConvexClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import type { BrowserContext, Page } from "playwright-core";
import WebSocket from "ws";
import { people, SEED_PASSWORD, startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npm run bench` (after the shell's): the task board in Chromium against
// the dev back end. Prints how long the board takes to show every card with
// 200 and with 2000 tasks, and their ratio, which must grow no worse than
// the task count (linear); then the time from a status change written to
// the back end until the card stands in its new column.
// DRUVO_BENCH_RUNS (default 5) sets the renders per size.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 5);
const SMALL = 200;
const LARGE = 2000;
const MOVES = 10;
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

async function signedInContext(h: Harness): Promise<BrowserContext> {
  const page = await h.signIn("olivia");
  const context = page.context();
  await page.close();
  return context;
}

/** Milliseconds from the start of the navigation until the board shows `cards` cards. */
async function boardRender(context: BrowserContext, cards: number): Promise<number> {
  const page = await context.newPage();
  try {
    await page.goto("/dashboard", { waitUntil: "commit" });
    const at = await page.waitForFunction(
      (n) => document.querySelectorAll('[data-testid="task-card"]').length === n && performance.now(),
      cards,
      { polling: "raf", timeout: 120_000 },
    );
    return (await at.jsonValue()) as number;
  } finally {
    await page.close();
  }
}

async function sizeFigure(h: Harness, total: number): Promise<Figure> {
  const cards = await seedTo(h, total);
  const context = await signedInContext(h);
  const figure: Figure = { name: `board render, ${total} tasks`, samples: [] };
  await boardRender(context, cards); // warm-up: code and fonts cached
  for (let run = 0; run < RUNS; run++) figure.samples.push(await boardRender(context, cards));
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

/** Milliseconds from a status write until the card stands in the "In Progress" column of an open board. */
async function moveFigure(h: Harness): Promise<Figure> {
  await seedTo(h, LARGE);
  const todo = (await h.rows<Row>("tasks")).filter((t) => t.status === "todo").slice(0, MOVES);
  const context = await signedInContext(h);
  const page: Page = await context.newPage();
  const client = await signedInClient(h);
  const figure: Figure = { name: `status change to new column, ${LARGE} tasks`, samples: [] };
  try {
    await page.goto("/dashboard");
    await page.getByTestId("task-card").first().waitFor({ timeout: 120_000 });
    for (const task of todo) {
      const seen = page.waitForFunction(
        (id) => document.querySelector(`[data-testid="column-in_progress"] [data-task-id="${id}"]`) !== null && Date.now(),
        task._id,
        { polling: "raf", timeout: 60_000 },
      );
      const t0 = Date.now();
      await client.mutation(makeFunctionReference<"mutation">("tasks:updateStatus"), { id: task._id, status: "in_progress", agentId: "vudezu" });
      figure.samples.push(((await (await seen).jsonValue()) as number) - t0);
    }
  } finally {
    await client.close();
    await page.close();
  }
  return figure;
}

const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const small = await sizeFigure(h, SMALL);
    const large = await sizeFigure(h, LARGE);
    const move = await moveFigure(h);
    console.log(`== task board benchmarks (Chromium, dev back end, ${RUNS} runs)`);
    for (const figure of [small, large, move]) console.log(describeFigure(figure));
    const ratio = median(large.samples) / median(small.samples);
    const linear = LARGE / SMALL;
    console.log(`board render ratio ${LARGE}/${SMALL} tasks: ${ratio.toFixed(2)} (linear growth would be ${linear})`);
    if (ratio > linear) {
      console.error(`board render grows worse than linear: ${ratio.toFixed(2)} > ${linear}`);
      process.exitCode = 1;
    }
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`board benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
