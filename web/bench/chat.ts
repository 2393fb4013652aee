import type { Page } from "playwright-core";
import { openTab, startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";
import { keystroke } from "./keystroke";

// `npx tsx bench/chat.ts`: the Ask-AI chat in Chromium against the dev back
// end. The time of one keystroke in the composer until the next frame, with
// an empty thread and with a stored thread of 300 messages (Markdown
// answers), and the ratio of the two; a keystroke should not grow with the
// thread. DRUVO_BENCH_RUNS (default 40) sets the keystrokes per thread.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 40);
const MESSAGES = 300;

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
    await page
      .locator('[data-testid="chat-message"]')
      .nth(MESSAGES - 1)
      .waitFor({ timeout: 60_000 });
    await measure(page, long);

    console.log(`== Ask-AI chat benchmark (Chromium, dev back end, ${RUNS} keystrokes each)`);
    for (const figure of [empty, long]) console.log(describeFigure(figure));
    const median = (f: Figure) => [...f.samples].sort((a, b) => a - b)[Math.floor(f.samples.length / 2)]!;
    console.log(`ratio ${MESSAGES} messages ÷ empty: keystroke ×${(median(long) / median(empty)).toFixed(2)} (should stay near ×1)`);
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`Ask-AI chat benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
