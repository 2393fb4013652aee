import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { BrowserContext, Page } from "playwright-core";
import { artifactsDir, describeWithHarness, openTab, seeToast, shot } from "./harness";

// The briefs page and the brief editor in Chromium against the dev back end.

const h = describeWithHarness();

interface FrameRow {
  _id: string;
  organizationId: string;
  title: string;
  type?: string;
  blocks: Array<{ id: string; type: string; content: string }>;
  published?: boolean;
  shareToken?: string;
}

const logoSvg = readFileSync(new URL("../public/logo-small.svg", import.meta.url));

/** The seeded logo lives on an outside address: answered here, nothing leaves the machine. */
async function serveLogo(context: BrowserContext): Promise<void> {
  await context.route("https://northwind.test/**", (route) => route.fulfill({ status: 200, contentType: "image/svg+xml", body: logoSvg }));
}

async function briefsPage(): Promise<Page> {
  const page = await h.signIn("olivia");
  await serveLogo(page.context());
  await openTab(page, "briefs");
  await page.getByTestId("page-briefs").waitFor();
  return page;
}

const card = (page: Page, title: string) => page.locator(".briefs-card", { has: page.getByRole("button", { name: title, exact: true }) });
async function blockIds(page: Page): Promise<Array<string | null>> {
  const blocks = page.locator("#druvo-brief-printable [data-block-id]");
  await blocks.first().waitFor();
  return blocks.evaluateAll((els) => els.map((e) => e.getAttribute("data-block-id")));
}

async function frameByTitle(title: string): Promise<FrameRow> {
  const row = (await h.rows<FrameRow>("frames")).find((f) => f.title === title);
  assert.ok(row, `a brief titled ${title}`);
  return row;
}

describe("briefs page", () => {
  it("creates a blank brief, edits it block by block, saves it and sees the stored version", async () => {
    const page = await briefsPage();
    await page.getByRole("button", { name: "+ Blank" }).click();
    await page.getByPlaceholder("e.g. Q1 2026 Revenue Report").fill("Launch review");
    await page.getByRole("dialog").getByRole("button", { name: /Memo/ }).click();
    await page.getByPlaceholder("e.g. Q1 2026 Revenue Report").press("Enter");
    await card(page, "Launch review").waitFor();
    assert.equal(
      await card(page, "Launch review")
        .locator(".briefs-card-meta")
        .textContent()
        .then((t) => t?.split(" · ")[0]),
      "0 blocks",
    );
    const [create] = await h.calls("frames:create");
    assert.deepEqual(
      { ...create!.args, organizationId: undefined },
      { title: "Launch review", type: "memo", createdBy: "Olivia Owner", blocks: [], organizationId: undefined },
    );

    await card(page, "Launch review").getByRole("button", { name: "Edit", exact: true }).click();
    await page.getByTestId("frame-editor").waitFor();
    await page.getByRole("button", { name: "+ Add block" }).click();
    await page.getByRole("menuitem", { name: "Metrics" }).click();
    // The new metric is selected; give it a value through its form.
    await page.getByRole("button", { name: "Edit block" }).click();
    await page.getByLabel("Block content").fill('[{"label":"Signups","value":"1,204","change":"+8%","trend":"up"}]');
    await page.getByRole("button", { name: "Save block" }).click();
    await page.getByRole("button", { name: "+ Add block" }).last().click();
    await page.getByRole("menuitem", { name: "Text" }).click();
    await page.getByRole("button", { name: "Edit block" }).click();
    await page.getByLabel("Block content").fill("## Summary\n- Launch went **well**");
    await page.getByRole("button", { name: "Save block" }).click();
    await page.getByRole("button", { name: "Move up" }).click();
    const [textId, metricId] = await blockIds(page);
    await page.getByRole("button", { name: "+ Add block" }).last().click();
    await page.getByRole("menuitem", { name: "Divider" }).click();
    await page.getByRole("button", { name: "Delete block" }).click();
    assert.deepEqual(await blockIds(page), [textId, metricId]);
    await shot(page, "briefs-editor-edit");

    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByRole("button", { name: "Saved!" }).waitFor();
    const [update] = await h.calls("frames:update");
    assert.deepEqual(
      (update!.args.blocks as Array<{ type: string }>).map((b) => b.type),
      ["text", "metric"],
    );
    const stored = await frameByTitle("Launch review");
    assert.deepEqual(
      stored.blocks.map((b) => b.id),
      [textId, metricId],
    );

    await page.getByTitle("Back to Frames").click();
    assert.equal(
      await card(page, "Launch review")
        .locator(".briefs-card-meta")
        .textContent()
        .then((t) => t?.split(" · ")[0]),
      "2 blocks",
    );
    await card(page, "Launch review").getByRole("button", { name: "View", exact: true }).click();
    await page.getByText("Launch went").waitFor();
    assert.equal(await page.locator(".fe-metric-value").textContent(), "1,204");
    // The default accent: a 3-pixel top border at full strength, the other borders in its tint.
    const borders = await page.locator(".fe-metric").evaluate((el) => {
      const s = getComputedStyle(el);
      return [s.borderTopWidth, s.borderTopColor, s.borderLeftWidth, s.borderLeftColor, s.borderBottomColor];
    });
    assert.deepEqual(borders, ["3px", "rgb(99, 102, 241)", "1px", "rgba(99, 102, 241, 0.133)", "rgba(99, 102, 241, 0.133)"]);
    await shot(page, "briefs-editor-view");
    await page.locator(".fe-metric").screenshot({ path: join(artifactsDir, "briefs-metric-card.png") });
  });

  it("keeps the edits and says so when saving fails", async () => {
    const page = await briefsPage();
    await card(page, "Storefront health").getByRole("button", { name: "Edit", exact: true }).click();
    const before = await blockIds(page);
    await page.locator(`[data-block-id="${before[1]}"]`).click();
    await page.getByRole("button", { name: "Move up" }).click();
    await h.failNext("frames:update", "Storage is read-only");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await seeToast(page, "Storage is read-only");
    assert.deepEqual(await blockIds(page), [before[1], before[0], before[2]]);
    assert.deepEqual(
      (await frameByTitle("Storefront health")).blocks.map((b) => b.id),
      before,
    );
  });

  it("shares a brief and the copied link opens the public page for a visitor who is not signed in", async () => {
    const page = await briefsPage();
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: h.ui.url });
    const memo = card(page, "Draft: pricing ideas");
    await memo.waitFor();
    await shot(page, "briefs-list");
    await memo.getByRole("button", { name: "Share", exact: true }).click();
    await page.getByText("Brief published! Link copied to clipboard").waitFor();
    await memo.getByRole("button", { name: "Copy link" }).waitFor();
    await memo.getByText("Published").waitFor();
    const [publish] = await h.calls("frames:publish");
    const { _id, shareToken } = await frameByTitle("Draft: pricing ideas");
    assert.deepEqual(publish!.args, { id: _id });
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, `${new URL(h.ui.url).origin}/#brief/${shareToken}`);

    // Copying again calls nothing more.
    await memo.getByRole("button", { name: "Copy link" }).click();
    await page.getByText("Link copied to clipboard", { exact: true }).waitFor();
    assert.equal((await h.calls("frames:publish")).length, 1);

    const visitor = await h.newPage();
    await visitor.goto(link);
    await visitor.getByTestId("public-frame").waitFor();
    assert.equal(await visitor.getByRole("heading", { level: 1 }).textContent(), "Draft: pricing ideas");
    await shot(visitor, "briefs-public-link");
  });

  it("says when publishing fails and leaves the brief unpublished", async () => {
    const page = await briefsPage();
    await h.failNext("frames:publish", "Publishing is paused");
    await card(page, "Us vs. Shopwise").getByRole("button", { name: "Share", exact: true }).click();
    await page.getByText("Failed to publish brief").waitFor();
    assert.equal((await frameByTitle("Us vs. Shopwise")).published, false);
  });

  it("shows a presentation as numbered slides with its spotlight and closing layouts", async () => {
    const page = await briefsPage();
    await card(page, "Board update — autumn").getByRole("button", { name: "View", exact: true }).click();
    const slides = page.getByTestId("slide");
    await slides.first().waitFor();
    assert.deepEqual(await slides.evaluateAll((els) => els.map((e) => (e as HTMLElement).dataset.layout)), ["plain", "metric", "plain", "closing"]);
    assert.deepEqual(await slides.locator(".fe-slide-number").allTextContents(), ["01 / 04", "02 / 04", "03 / 04", "04 / 04"]);
    assert.equal(await slides.first().locator(".fe-slide-badge").textContent(), "Final");
    assert.equal(await slides.first().locator(".fe-slide-logo").isVisible(), true);
    await slides.nth(1).scrollIntoViewIfNeeded();
    await shot(page, "briefs-slides-metric");
    await shot(page, "briefs-slides", { fullPage: true });
    await slides.nth(3).scrollIntoViewIfNeeded();
    await shot(page, "briefs-slides-closing");
  });

  it("applies a scripted refine, stores it, and Undo brings the blocks back", async () => {
    const page = await briefsPage();
    await card(page, "Us vs. Shopwise").getByRole("button", { name: "View", exact: true }).click();
    const before = await blockIds(page);
    await h.seed("standInRagChatAnswers", [
      {
        answer:
          'Here you go:\n```json\n[{"id":"c1","type":"heading","content":"Why we win"},{"type":"table","content":{"headers":["","Us","Shopwise"],"rows":[["Set-up","Same day","2 weeks"]]}}]\n```',
      },
    ]);
    const box = page.getByLabel("Refine instruction");
    await box.fill("Add a competitive comparison table");
    await box.press("Enter");
    await page.getByText("Done — updated 2 blocks.").waitFor();
    await page.locator(".fe-table").waitFor();
    const [ask] = await h.calls("actions/ragChat:ask");
    assert.deepEqual(Object.keys(ask!.args).sort(), ["history", "message"]);
    assert.match(String(ask!.args.message), /The user wants: "Add a competitive comparison table"/);
    assert.equal((await frameByTitle("Us vs. Shopwise")).blocks[1]!.type, "table");
    await shot(page, "briefs-refine");

    await page.getByRole("button", { name: "Undo" }).click();
    await page.locator(".fe-table").waitFor({ state: "detached" });
    assert.deepEqual(await blockIds(page), before);
    // Undo stores the blocks the refine started from.
    await h.until(async () => (await h.calls("frames:update")).length >= 2, "Undo stored the blocks");
    const restored = await frameByTitle("Us vs. Shopwise");
    assert.deepEqual(
      restored.blocks.map((b) => b.id),
      before,
    );
  });

  it("prints only the printable area, over as many pages as it needs (a PDF to look at)", async () => {
    const q3 = await frameByTitle("Q3 growth brief");
    const paragraphs = Array.from({ length: 24 }, (_, i) => ({
      id: `long-${i}`,
      type: "text",
      content: `## Section ${i + 1}\nThe storefront kept growing in week ${i + 1}; refunds stayed low and support answered within the hour.`,
    }));
    await h.seed("frames", [
      { organizationId: q3.organizationId, title: "Long brief", type: "report", blocks: [...q3.blocks, ...paragraphs], updatedAt: 1, createdAt: 1 },
    ]);
    const page = await briefsPage();
    await card(page, "Long brief").getByRole("button", { name: "View", exact: true }).click();
    await page.getByTestId("frame-editor").waitFor();
    await page.emulateMedia({ media: "print" });
    const seen = await page.evaluate(
      (selectors) =>
        selectors.map((sel) => {
          const el = document.querySelector(sel);
          return el !== null && getComputedStyle(el).visibility === "visible" && getComputedStyle(el).display !== "none";
        }),
      ["#druvo-brief-printable", ".fe-metric", ".fe-header", ".fe-refine", '[data-testid="sidebar"]'],
    );
    assert.deepEqual(seen, [true, true, false, false, false]);
    const pdf = await page.pdf({ format: "A4", printBackground: true });
    writeFileSync(join(artifactsDir, "briefs-print.pdf"), pdf);
    // The brief runs on over a second page instead of being cut at the window's height.
    const pages = Number(/\/Type \/Pages\s*\/Count (\d+)/.exec(pdf.toString("latin1"))?.[1] ?? 0);
    assert.ok(pages >= 2, `the PDF has ${pages} pages`);
    await shot(page, "briefs-print-media", { fullPage: true });
  });
});
