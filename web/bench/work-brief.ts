import type { Page } from "playwright-core";
import { openTab, startHarness, type Harness } from "../e2e/harness";
import { describeFigure, type Figure } from "./figures";
import { keystroke } from "./keystroke";

// `npx tsx bench/work-brief.ts`: the brief editor in Chromium against the dev
// back end. For a brief of 30 and one of 300 blocks, in one run: the time
// from "Edit" until every block is drawn, and the time of one keystroke in a
// block's form until the next frame. Prints the figures and the growth
// ratios (300 ÷ 30); a keystroke should not grow with the brief.
// DRUVO_BENCH_RUNS (default 8) tunes it.

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 8);
const SIZES = [30, 300] as const;
const TYPES = ["heading", "text", "metric", "chart", "table", "callout", "quote", "divider"] as const;

function content(type: (typeof TYPES)[number], i: number): string {
  switch (type) {
    case "heading":
      return `Section ${i}`;
    case "text":
      return `## Week ${i}\n- Orders **up** again\n- See [the report](https://example.com/r/${i})\nPlain paragraph ${i}.`;
    case "metric":
      return JSON.stringify([
        { label: "Revenue", value: `$${i}k`, change: "+4%", trend: "up" },
        { label: "Refunds", value: "1.2%", change: "-1%", trend: "down" },
      ]);
    case "chart":
      return JSON.stringify({ labels: ["Mon", "Tue", "Wed"], values: [i, i * 2, i * 3] });
    case "table":
      return JSON.stringify({
        headers: ["Channel", "Orders"],
        rows: [
          ["Web", String(i)],
          ["Mobile", String(i * 2)],
        ],
      });
    case "callout":
      return JSON.stringify({ type: "info", title: "Note", body: `Callout ${i}` });
    case "quote":
      return `Quote number ${i}`;
    case "divider":
      return "";
  }
}

async function seedBriefs(h: Harness): Promise<void> {
  const [org] = await h.rows<{ _id: string }>("organizations");
  const docs = SIZES.map((n) => ({
    organizationId: org!._id,
    title: `Bench brief ${n}`,
    type: "report",
    createdBy: "Bench",
    createdAt: 1,
    updatedAt: 1,
    blocks: Array.from({ length: n }, (_, i) => ({ id: `b${i}`, type: TYPES[i % TYPES.length], content: content(TYPES[i % TYPES.length]!, i) })),
  }));
  await h.seed("frames", docs);
}

/** Milliseconds from the click on the brief's "Edit" until all `count` blocks are drawn and a frame has passed. */
function openEditor(page: Page, title: string, count: number): Promise<number> {
  return page.evaluate(
    async ([title, count]) => {
      const cards = [...document.querySelectorAll(".briefs-card")];
      const card = cards.find((c) => c.querySelector(".briefs-card-title")?.textContent === title)!;
      const edit = [...card.querySelectorAll("button")].find((b) => b.textContent === "Edit")!;
      const t0 = performance.now();
      edit.click();
      for (let frames = 0; document.querySelectorAll("#druvo-brief-printable [data-block-id]").length < count; frames++) {
        if (frames > 6000) throw new Error("the editor did not render");
        await new Promise((r) => requestAnimationFrame(r));
      }
      await new Promise((r) => requestAnimationFrame(r));
      return performance.now() - t0;
    },
    [title, count] as const,
  );
}

/** Milliseconds of one keystroke in the open block form, until the next frame. */
const blockKeystroke = (page: Page, n: number) => keystroke(page, '[aria-label="Block content"]', n);

async function main(): Promise<void> {
  const h = await startHarness();
  try {
    await seedBriefs(h);
    const page = await h.signIn("olivia");
    await openTab(page, "briefs");
    await page.getByTestId("page-briefs").waitFor();
    const render = new Map<number, Figure>(SIZES.map((n) => [n, { name: `editor render, ${n} blocks`, samples: [] }]));
    const keys = new Map<number, Figure>(SIZES.map((n) => [n, { name: `block form keystroke, ${n} blocks`, samples: [] }]));
    // The first opening loads the editor's code; it is not counted.
    await openEditor(page, `Bench brief ${SIZES[0]}`, SIZES[0]);
    await page.getByTitle("Back to Frames").click();
    for (let run = 0; run < RUNS; run++) {
      for (const n of SIZES) {
        await page.locator(".briefs-card").first().waitFor();
        render.get(n)!.samples.push(await openEditor(page, `Bench brief ${n}`, n));
        await page.locator('[data-block-id="b1"]').click();
        await page.getByRole("button", { name: "Edit block" }).click();
        for (let k = 0; k < 5; k++) keys.get(n)!.samples.push(await blockKeystroke(page, k));
        await page.getByRole("button", { name: "Discard" }).click();
        await page.getByTitle("Back to Frames").click();
      }
    }
    console.log(`== brief editor benchmark (Chromium, dev back end, ${RUNS} runs)`);
    for (const figure of [...render.values(), ...keys.values()]) console.log(describeFigure(figure));
    const median = (f: Figure) => [...f.samples].sort((a, b) => a - b)[Math.floor(f.samples.length / 2)]!;
    const growth = (m: Map<number, Figure>) => (median(m.get(SIZES[1])!) / median(m.get(SIZES[0])!)).toFixed(2);
    console.log(`growth ${SIZES[1]} ÷ ${SIZES[0]} blocks: editor render ×${growth(render)}, keystroke ×${growth(keys)} (a keystroke should stay near ×1)`);
  } finally {
    await h.close();
  }
}

main().catch((e: unknown) => {
  console.error(`brief editor benchmark failed: ${e instanceof Error ? e.stack : String(e)}`);
  process.exit(1);
});
