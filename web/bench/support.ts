import type { BrowserContext } from "playwright-core";
import { startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/support.ts`: the support page in Chromium against the dev
// back end. Prints how long the queue takes to show every row with 200 and
// with 2000 tickets, and how long a conversation of 100 and of 1000
// messages takes to show after its ticket is chosen; then each ratio, which
// must grow no worse than the count (linear).
// DRUVO_BENCH_RUNS (default 5) sets the renders per size.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 5);
const QUEUE = [200, 2000] as const;
const CONVERSATION = [100, 1000] as const;
const BENCH_SUBJECT = "Benchmark conversation";

async function organizationId(h: Harness): Promise<string> {
  const [org] = await h.rows<{ _id: string }>("organizations");
  return org!._id;
}

/** Seeds the back end afresh with `count` more open tickets; answers how many rows the Active filter shows. */
async function seedQueue(h: Harness, count: number): Promise<number> {
  await h.reset();
  const org = await organizationId(h);
  const now = Date.now();
  const docs = Array.from({ length: count }, (_, i) => ({
    organizationId: org,
    subject: `Bench ticket ${i}`,
    customer: { name: `Customer ${i}`, email: `c${i}@bench.test`, company: i % 3 === 0 ? "Bench Co" : undefined },
    source: i % 2 === 0 ? "email" : "web",
    status: ["new", "open", "waiting_reply"][i % 3],
    priority: ["urgent", "high", "medium", "low"][i % 4],
    sentiment: ["positive", "neutral", "negative"][i % 3],
    escalation: "none",
    messages: [{ id: `m${i}`, sender: "customer", content: "Something is wrong", timestamp: now - i * 60_000 }],
    linkedKnowledgeIds: [],
    createdAt: now - i * 60_000,
  }));
  for (let i = 0; i < docs.length; i += 500) await h.seed("supportTickets", docs.slice(i, i + 500));
  return (await h.rows<{ status: string }>("supportTickets")).filter((t) => t.status !== "resolved" && t.status !== "closed").length;
}

/** Seeds the back end afresh with one ticket holding `count` messages, newest of the queue. */
async function seedConversation(h: Harness, count: number): Promise<void> {
  await h.reset();
  const org = await organizationId(h);
  const now = Date.now();
  const messages = Array.from({ length: count }, (_, i) => ({
    id: `m${i}`,
    sender: i % 2 === 0 ? "customer" : "agent",
    senderName: i % 2 === 0 ? "Bench Customer" : "Support Agent",
    content: `Message ${i}\nwith a second line`,
    timestamp: now - (count - i) * 1000,
    isAiGenerated: i % 10 === 1,
  }));
  await h.seed("supportTickets", [
    {
      organizationId: org,
      subject: BENCH_SUBJECT,
      customer: { name: "Bench Customer" },
      source: "web",
      status: "open",
      priority: "high",
      escalation: "none",
      messages,
      linkedKnowledgeIds: [],
      createdAt: now,
    },
  ]);
}

async function signedInContext(h: Harness): Promise<BrowserContext> {
  const page = await h.signIn("olivia");
  const context = page.context();
  await page.close();
  return context;
}

/** Milliseconds from the start of the navigation until the queue of `rows` rows is shown. */
async function queueRender(context: BrowserContext, rows: number): Promise<number> {
  const page = await context.newPage();
  try {
    await page.goto("/support", { waitUntil: "commit" });
    const at = await page.waitForFunction(
      // The queue draws only the rows in view: it is shown when it holds all n and its first row is drawn.
      (n) => document.querySelector(`[data-testid="ticket-list"][data-rows="${n}"] [data-testid="ticket-row"]`) !== null && performance.now(),
      rows,
      { polling: "raf", timeout: 120_000 },
    );
    return (await at.jsonValue()) as number;
  } finally {
    await page.close();
  }
}

/** Milliseconds from choosing the ticket until its conversation shows `messages` messages. */
async function conversationRender(context: BrowserContext, messages: number): Promise<number> {
  const page = await context.newPage();
  try {
    await page.goto("/support");
    const row = page.getByTestId("ticket-row").filter({ hasText: BENCH_SUBJECT });
    await row.waitFor({ timeout: 120_000 });
    const t0 = await page.evaluate(() => performance.now());
    await row.click();
    // The conversation draws only the messages in view: it is shown when it holds all n and its last message is drawn.
    const at = await page.waitForFunction(
      (n) => document.querySelector(`[data-testid="conversation"] [data-rows="${n}"] [data-row-index="${n - 1}"]`) !== null && performance.now(),
      messages,
      {
        polling: "raf",
        timeout: 120_000,
      },
    );
    return ((await at.jsonValue()) as number) - t0;
  } finally {
    await page.close();
  }
}

async function queueFigure(h: Harness, count: number): Promise<Figure> {
  const rows = await seedQueue(h, count);
  const context = await signedInContext(h);
  const figure: Figure = { name: `queue render, ${count} tickets`, samples: [] };
  await queueRender(context, rows); // warm-up: code and fonts cached
  for (let run = 0; run < RUNS; run++) figure.samples.push(await queueRender(context, rows));
  return figure;
}

async function conversationFigure(h: Harness, count: number): Promise<Figure> {
  await seedConversation(h, count);
  const context = await signedInContext(h);
  const figure: Figure = { name: `conversation render, ${count} messages`, samples: [] };
  await conversationRender(context, count);
  for (let run = 0; run < RUNS; run++) figure.samples.push(await conversationRender(context, count));
  return figure;
}

const median = (samples: number[]) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;

function growth(name: string, small: Figure, large: Figure, linear: number): boolean {
  const ratio = median(large.samples) / median(small.samples);
  console.log(`${name} ratio: ${ratio.toFixed(2)} (linear growth would be ${linear})`);
  if (ratio > linear) console.error(`${name} grows worse than linear: ${ratio.toFixed(2)} > ${linear}`);
  return ratio <= linear;
}

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const [qs, ql] = [await queueFigure(h, QUEUE[0]), await queueFigure(h, QUEUE[1])];
    const [cs, cl] = [await conversationFigure(h, CONVERSATION[0]), await conversationFigure(h, CONVERSATION[1])];
    console.log(`== support page benchmarks (Chromium, dev back end, ${RUNS} runs)`);
    for (const figure of [qs, ql, cs, cl]) console.log(describeFigure(figure));
    const queueOk = growth(`queue render ${QUEUE[1]}/${QUEUE[0]} tickets`, qs, ql, QUEUE[1] / QUEUE[0]);
    const conversationOk = growth(`conversation render ${CONVERSATION[1]}/${CONVERSATION[0]} messages`, cs, cl, CONVERSATION[1] / CONVERSATION[0]);
    if (!queueOk || !conversationOk) process.exitCode = 1;
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`support benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
