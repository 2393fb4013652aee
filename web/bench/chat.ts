import type { Page } from "playwright-core";
import { openTab, shownTab, startHarness, type Harness } from "../e2e/harness";
import { seedAskThread, seedTaskChat } from "../e2e/longChat";
import { openTask, taskRow } from "../e2e/taskDrawer";
import { describeFigure, type Figure } from "./figures";
import { keystroke } from "./keystroke";

// `npx tsx bench/chat.ts`: the Ask-AI chat in Chromium against the dev back
// end. The time of one keystroke in the composer until the next frame, with
// an empty thread and with a stored thread of 300 messages (Markdown
// answers), and the ratio of the two; a keystroke should not grow with the
// thread. Then how long a stored thread of 100 and of 1,000 messages takes
// to show once its row in the conversations list is chosen, and the same
// for a task's chat when its tab is chosen in the drawer.
// DRUVO_BENCH_RUNS (default 40) sets the keystrokes per thread, a fifth of
// it (at least 3) the openings per thread.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 40);
const MESSAGES = 300;
const OPENINGS = Math.max(3, Math.round(RUNS / 5));
const THREADS = [100, 1000] as const;

/** Milliseconds from the press on a thread's row until its last message is drawn, the log holding all `count`. */
async function askThreadOpening(page: Page, title: string, count: number): Promise<number> {
  await page.getByRole("button", { name: "New chat" }).click();
  await page.getByTestId("ask-welcome").waitFor();
  const row = page.getByTestId("thread-row").filter({ has: page.getByText(title, { exact: true }) });
  const t0 = await page.evaluate(() => performance.now());
  await row.click();
  const at = await page.waitForFunction(
    (n) => document.querySelector(`[data-testid="chat-thread"] [data-rows="${n}"] [data-row-index="${n - 1}"]`) !== null && performance.now(),
    count,
    { polling: "raf", timeout: 120_000 },
  );
  return ((await at.jsonValue()) as number) - t0;
}

/** Milliseconds from the press on the drawer's Chat tab until the chat's last message is drawn. */
async function taskChatOpening(page: Page, count: number): Promise<number> {
  const drawer = page.getByTestId("board-open-task");
  await drawer.getByRole("tab", { name: "Details" }).click();
  const t0 = await page.evaluate(() => performance.now());
  await drawer.getByRole("tab", { name: "Chat" }).click();
  const at = await page.waitForFunction(
    (n) => document.querySelector(`[aria-label="Task chat"] [data-rows="${n}"] [data-row-index="${n - 1}"]`) !== null && performance.now(),
    count,
    { polling: "raf", timeout: 120_000 },
  );
  return ((await at.jsonValue()) as number) - t0;
}

async function openingFigures(h: Harness): Promise<Figure[]> {
  const figures: Figure[] = [];
  const page = await h.signIn("olivia");
  await openTab(page, "chat");
  for (const count of THREADS) await seedAskThread(h, count);
  await page.getByRole("button", { name: "Show conversations" }).click();
  for (const count of THREADS) {
    const figure: Figure = { name: `Ask AI thread of ${count} messages shows`, samples: [] };
    await askThreadOpening(page, `Thread of ${count}`, count); // warm-up
    for (let run = 0; run < OPENINGS; run++) figure.samples.push(await askThreadOpening(page, `Thread of ${count}`, count));
    figures.push(figure);
  }
  await page.close();
  const titles = ["Add CSV export to the reports page", "Redesign the pricing page"];
  for (const [k, count] of THREADS.entries()) {
    const task = await taskRow(h, titles[k]!);
    const before = (await h.rows<{ taskId: string }>("taskMessages")).filter((m) => m.taskId === task._id).length;
    await seedTaskChat(h, task._id, count - before);
    const { page: board } = await openTask(h, titles[k]!);
    await shownTab(board, "dashboard");
    const figure: Figure = { name: `task chat of ${count} messages shows`, samples: [] };
    await taskChatOpening(board, count);
    for (let run = 0; run < OPENINGS; run++) figure.samples.push(await taskChatOpening(board, count));
    figures.push(figure);
    await board.close();
  }
  return figures;
}

async function seedLongThread(h: Harness): Promise<string> {
  const [olivia] = (await h.rows<{ _id: string; email: string; organizationId: string }>("users")).filter((u) => u.email === "olivia@northwind.test");
  const messages = Array.from({ length: MESSAGES }, (_, i) =>
    i % 2 === 0
      ? { role: "user", content: `Question ${i / 2}: how did week ${i / 2} go for the storefront?` }
      : {
          role: "assistant",
          content: `## Week ${(i - 1) / 2}\n- Orders **up** 4%\n- Refunds steady\n\n| Channel | Orders |\n|---|---|\n| Web | ${i} |\n| Mobile | ${i * 2} |\n\n\`\`\`ts\nconst week = ${i};\n\`\`\``,
        },
  );
  const [id] = await h.seed("conversations", [{ organizationId: olivia!.organizationId, userId: olivia!._id, title: "Bench thread", messages, updatedAt: 1 }]);
  return id!;
}

/** Milliseconds of one keystroke in the composer, until the next frame. */
const composerKeystroke = (page: Page, n: number) => keystroke(page, 'textarea[placeholder="Ask anything..."]', n);

async function measure(page: Page, figure: Figure): Promise<void> {
  for (let k = 0; k < 5; k++) await composerKeystroke(page, k); // warm-up, not counted
  for (let k = 0; k < RUNS; k++) figure.samples.push(await composerKeystroke(page, k));
}

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    const threadId = await seedLongThread(h);
    const page = await h.signIn("olivia");
    await openTab(page, "chat");
    await page.getByTestId("ask-welcome").waitFor();
    const empty: Figure = { name: "composer keystroke, empty thread", samples: [] };
    const long: Figure = { name: `composer keystroke, ${MESSAGES} messages`, samples: [] };
    await measure(page, empty);

    await page.evaluate((id) => sessionStorage.setItem("quorvex-chat-active-id", id), threadId);
    await page.reload();
    // The thread draws only the messages in view: it is shown when it holds all of them and its last is drawn.
    await page.locator(`[data-testid="chat-thread"] [data-rows="${MESSAGES}"] [data-row-index="${MESSAGES - 1}"]`).waitFor({ timeout: 60_000 });
    await measure(page, long);

    console.log(`== Ask-AI chat benchmark (Chromium, dev back end, ${RUNS} keystrokes each)`);
    for (const figure of [empty, long]) console.log(describeFigure(figure));
    const median = (f: Figure) => [...f.samples].sort((a, b) => a - b)[Math.floor(f.samples.length / 2)]!;
    console.log(`ratio ${MESSAGES} messages ÷ empty: keystroke ×${(median(long) / median(empty)).toFixed(2)} (should stay near ×1)`);
    const openings = await openingFigures(h);
    console.log(`== long threads (${OPENINGS} openings each)`);
    for (const figure of openings) console.log(describeFigure(figure));
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`Ask-AI chat benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
