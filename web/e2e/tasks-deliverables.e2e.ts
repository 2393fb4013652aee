import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import type { Frame, Locator } from "playwright-core";
import { describeWithHarness, seeToast, settledBox, shot } from "./harness";
import { openTask, taskRow } from "./taskDrawer";

// Deliverables and code review in Chromium against the dev back end: an
// agent's web page in the Preview and Deliverable tabs and in a new tab, cut
// off from the app; the four downloads; editing and saving; attaching an
// output; a review comment made, pushed and resolved; the file viewer on a
// known and an unknown file.

const h = describeWithHarness();

type Doc = Record<string, unknown> & { _id: string };

const LANDING = "Build the launch landing page";

async function tab(drawer: Locator, name: string): Promise<void> {
  await drawer.getByRole("tablist", { name: "Task views" }).getByRole("tab", { name }).click();
}

/** The preview's page frame once its script has run, and what the script could reach. */
async function probed(frame: Frame): Promise<Record<string, string>> {
  await frame.getByText("script ran").waitFor();
  const read = async (id: string) => (await frame.locator(`#${id}`).textContent()) ?? "";
  return {
    storage: await read("storage"),
    session: await read("session"),
    cookie: await read("cookie"),
    parent: await read("parent"),
    opener: await read("opener"),
  };
}

function assertCutOff(seen: Record<string, string>): void {
  assert.deepEqual(seen, {
    storage: "storage: blocked",
    session: "session: blocked",
    cookie: "cookie: blocked",
    parent: "parent: blocked",
    opener: seen.opener,
  });
  assert.doesNotMatch(seen.opener!, /READ/);
}

async function previewFrame(scope: Locator): Promise<Frame> {
  const handle = await scope.locator('iframe[title="preview"]').elementHandle();
  const frame = await handle!.contentFrame();
  return frame!;
}

describe("deliverables", () => {
  it("previews the agent's page in the Preview and Deliverable tabs and a new tab, cut off from the app", async () => {
    const { page, drawer } = await openTask(h, LANDING);
    await page.waitForFunction(() => document.querySelector('[data-testid="board-open-task"]')?.getAttribute("data-tab") === "preview");
    // The app itself holds a sign-in token the page must not reach.
    assert.ok(await page.evaluate(() => Object.keys(localStorage).some((k) => k.startsWith("__convexAuthJWT"))));
    const preview = drawer.getByTestId("drawer-preview");
    assert.equal(await preview.locator('iframe[title="preview"]').getAttribute("sandbox"), "allow-scripts");
    assertCutOff(await probed(await previewFrame(preview)));
    await shot(page, "deliverables-drawer-preview");

    await tab(drawer, "Deliverable");
    const view = drawer.getByTestId("deliverables-view");
    await view.getByRole("tab", { name: "Preview" }).click();
    await view.getByTestId("preview-address").filter({ hasText: "https://build-the-launch-landing-page.app" }).waitFor();
    assertCutOff(await probed(await previewFrame(view)));
    await view.getByRole("button", { name: "mobile" }).click();
    await shot(page, "deliverables-preview-mobile");

    const [popup] = await Promise.all([page.waitForEvent("popup"), view.getByRole("button", { name: "Open in new tab" }).click()]);
    await popup.waitForLoadState();
    assert.equal(await popup.locator("script").count(), 0, "the wrapper page carries no script");
    assert.equal(await popup.locator("iframe").getAttribute("sandbox"), "allow-scripts");
    assertCutOff(await probed(popup.frames().find((f) => f !== popup.mainFrame())!));
    await shot(popup, "deliverables-new-tab");
  });

  it("downloads Markdown, JSON, PDF, Word and the page, each named and whole", async () => {
    const task = await taskRow(h, LANDING);
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Deliverable");
    const view = drawer.getByTestId("deliverables-view");
    const download = async (label: string) => {
      await view.getByRole("button", { name: "Download", exact: true }).click();
      const [file] = await Promise.all([page.waitForEvent("download"), view.getByRole("menuitem", { name: new RegExp(`^. ${label}`) }).click()]);
      return { name: file.suggestedFilename(), bytes: readFileSync((await file.path())!) };
    };
    const stored = (await h.rows<Doc>("agentLogs")).filter((l) => l.taskId === task._id && l.type === "completion").at(-1)!.content as string;

    const md = await download("Markdown");
    assert.equal(md.name, "build-the-launch-landing-page.md");
    assert.equal(md.bytes.toString("utf8"), stored);
    const json = await download("JSON");
    assert.equal(json.name, "build-the-launch-landing-page.json");
    const parsed = JSON.parse(json.bytes.toString("utf8"));
    assert.deepEqual(Object.keys(parsed), ["title", "agent", "contentType", "exportedAt", "content", "sections"]);
    assert.deepEqual([parsed.title, parsed.agent, parsed.contentType, parsed.sections[0].heading], [LANDING, "kavi", "code", "Launch landing page — done"]);
    const pdf = await download("PDF");
    assert.equal(pdf.name, "build-the-launch-landing-page.pdf");
    assert.equal(pdf.bytes.subarray(0, 5).toString(), "%PDF-");
    const docx = await download("Word");
    assert.equal(docx.name, "build-the-launch-landing-page.docx");
    assert.equal(docx.bytes.subarray(0, 2).toString(), "PK");

    await view.getByRole("tab", { name: "Preview" }).click();
    const [html] = await Promise.all([page.waitForEvent("download"), view.getByRole("button", { name: "Download HTML" }).click()]);
    assert.equal(html.suggestedFilename(), "build-the-launch-landing-page.html");
    assert.match(readFileSync((await html.path())!, "utf8"), /<style>\/\* styles\/site\.css \*\/[\s\S]*<\/head>/);
  });

  it("edits and saves one extracted file; a failed save says so and keeps the edit", async () => {
    const task = await taskRow(h, LANDING);
    const log = (await h.rows<Doc>("agentLogs")).filter((l) => l.taskId === task._id && l.type === "completion").at(-1)!;
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Deliverable");
    const view = drawer.getByTestId("deliverables-view");
    await view.getByRole("tab", { name: "Files (3)" }).click();
    await view.getByRole("button", { name: /^site\.css/ }).click();
    await view.getByRole("button", { name: "Edit" }).click();
    await view.getByLabel("Edit styles/site.css").fill(".hero { color: navy; }");

    await h.failNext("agentLogs:updateContent", "Storage is read-only");
    await view.getByRole("button", { name: "Save Changes" }).click();
    await view.getByText("Save failed").waitFor();
    await seeToast(page, "Storage is read-only");
    assert.equal(await view.getByLabel("Edit styles/site.css").inputValue(), ".hero { color: navy; }");

    await view.getByRole("button", { name: "Save Changes" }).click();
    await view.getByText("Saved", { exact: true }).waitFor();
    const saves = await h.callsOf("agentLogs:updateContent");
    assert.equal(saves.length, 2);
    assert.equal(saves[1]!.logId, log._id);
    const saved = String(saves[1]!.content);
    assert.ok(saved.includes("```css\n// styles/site.css\n.hero { color: navy; }\n```"));
    assert.ok(saved.includes('```html title="index.html"\n<!DOCTYPE html>'), "the other blocks stay as they were");
    await view.getByRole("button", { name: "Edit" }).waitFor();
    await shot(page, "deliverables-files-saved");
  });

  it("attaches an output by hand to a task without one", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    const { page, drawer } = await openTask(h, "Add CSV export");
    await tab(drawer, "Deliverable");
    const empty = drawer.getByTestId("deliverable-empty");
    await empty.getByText("No deliverables yet").waitFor();
    await empty.getByRole("button", { name: "Attach Output" }).click();
    await empty.getByPlaceholder("Paste the completion output (supports markdown)...").fill("  ## Export done\n\nThe CSV button is live.  ");
    await empty.getByRole("button", { name: "Save Output" }).click();
    await seeToast(page, "Output attached");
    assert.deepEqual(await h.callsOf("agentLogs:add"), [
      { agentId: String(task.assignedTo ?? "human"), taskId: task._id, type: "completion", content: "## Export done\n\nThe CSV button is live." },
    ]);
    // The first output moves the drawer to Preview, which shows it as a document.
    await page.waitForFunction(() => document.querySelector('[data-testid="board-open-task"]')?.getAttribute("data-tab") === "preview");
    const frame = await previewFrame(drawer.getByTestId("drawer-preview"));
    await frame.getByRole("heading", { name: "Export done" }).waitFor();
    await tab(drawer, "Deliverable");
    await drawer.getByTestId("deliverable-formatted").getByRole("heading", { name: "Export done" }).waitFor();
  });

  it("opens a known file from the database and ends an unknown one in File not found", async () => {
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Deliverable");
    const view = drawer.getByTestId("deliverables-view");
    await view.getByRole("button", { name: "Open README.md from disk" }).click();
    const viewer = page.getByTestId("workspace-file-viewer");
    await viewer.getByTestId("file-source").filter({ hasText: "DB" }).waitFor();
    await viewer.getByRole("heading", { name: "Landing page" }).waitFor();
    await shot(page, "deliverables-file-viewer");
    await page.keyboard.press("Escape");
    await viewer.waitFor({ state: "detached" });
    // A path in the text that no log holds: the helper endpoints answer the app's own page, which counts as none.
    await view.getByTestId("deliverable-formatted").getByRole("button", { name: "site/styles/theme.css" }).click();
    await viewer.getByText("File not found").waitFor();
    await viewer.getByText("site/styles/theme.css").first().waitFor();
    await shot(page, "deliverables-file-not-found");
  });

  it("opens a file an agent names in the task's chat", async () => {
    const task = await taskRow(h, LANDING);
    await h.seed("taskMessages", [
      {
        organizationId: task.organizationId,
        taskId: task._id,
        fromAgentId: "kavi",
        content: "The page is done: quorvex/workspaces/landing/README.md has the notes.",
        timestamp: Date.now(),
      },
    ]);
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Chat");
    await drawer.getByTestId("chat-agent").getByRole("button", { name: "quorvex/workspaces/landing/README.md" }).click();
    const viewer = page.getByTestId("workspace-file-viewer");
    await viewer.getByTestId("file-source").filter({ hasText: "DB" }).waitFor();
    await viewer.getByRole("heading", { name: "Landing page" }).waitFor();
    await shot(page, "chat-file-viewer");
  });
});

describe("code review", () => {
  it("draws a long file's lines in view only: scrolls to the last line, and comments a line far down", async () => {
    const task = await taskRow(h, LANDING);
    const lines = 3000;
    const big = Array.from({ length: lines }, (_, i) =>
      i % 10 === 0 ? `/* block ${i + 1}` : i % 10 === 1 ? "   still a comment */" : `const v${i + 1} = ${i + 1}; // line ${i + 1}`,
    ).join("\n");
    const [org] = await h.rows<Doc>("organizations");
    await h.seed("agentLogs", [
      {
        organizationId: org!._id,
        taskId: task._id,
        agentId: "kavi",
        type: "git_changes",
        content: "1 file changed",
        timestamp: Date.now(),
        metadata: {
          branch: "feature/big",
          commitHash: "b16f11e",
          baseBranch: "main",
          totalAdditions: lines,
          totalDeletions: 0,
          files: [{ path: "src/big.ts", status: "A", additions: lines, deletions: 0, newContent: big }],
        },
      },
    ]);
    await h.seed("reviewComments", [
      {
        organizationId: org!._id,
        taskId: task._id,
        filePath: "src/big.ts",
        lineNumber: 2900,
        author: "Adam Admin",
        content: "Far down the file.",
        resolved: false,
        createdAt: Date.now(),
      },
    ]);
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Code");
    const pane = drawer.getByTestId("git-changes").getByTestId("code-pane-Modified");
    await pane.locator('[data-line="1"]').waitFor();
    // Highlighted: the second line of a block comment is coloured as one.
    await pane.locator('[data-line="2"] .token.comment').waitFor();
    const drawn = await pane.locator("[data-line]").count();
    assert.ok(drawn > 10 && drawn < 200, `${drawn} of ${lines} lines drawn`);
    await shot(page, "code-pane-long-dark");

    const scroller = pane.locator(".code-lines");
    await scroller.evaluate((el) => (el.scrollTop = el.scrollHeight));
    await pane.locator(`[data-line="${lines}"]`).waitFor();
    assert.match((await pane.locator(`[data-line="${lines}"]`).textContent()) ?? "", /line 3000/);
    assert.equal(await pane.locator('[data-line="1"]').count(), 0);

    await scroller.evaluate((el) => (el.scrollTop = 2890 * 18));
    await pane.getByTestId("review-comment").filter({ hasText: "Far down the file." }).waitFor();
    await pane.locator('[data-line="2905"] button').click();
    const form = pane.getByLabel("Review comment");
    await form.waitFor();
    const lineBox = await settledBox(pane.locator('[data-line="2905"]'));
    const formBox = await settledBox(form);
    assert.ok(formBox.y >= lineBox.y + lineBox.height && formBox.y - (lineBox.y + lineBox.height) < 30, "the form opens under its line");
    assert.equal(await pane.locator('[data-line="2906"]').evaluate((el, formTop) => el.getBoundingClientRect().top > formTop, formBox.y), true);

    // The form and its text outlive a scroll away and back.
    await form.fill("Check this constant.");
    await scroller.evaluate((el) => (el.scrollTop = 0));
    await pane.locator('[data-line="1"]').waitFor();
    await scroller.evaluate((el) => (el.scrollTop = 2890 * 18));
    assert.equal(await pane.getByLabel("Review comment").inputValue(), "Check this constant.");
    await form.press("Control+Enter");
    await form.waitFor({ state: "detached" });
    assert.deepEqual((await h.callsOf("reviewComments:add")).at(-1), {
      taskId: task._id,
      filePath: "src/big.ts",
      lineNumber: 2905,
      content: "Check this constant.",
    });
    await shot(page, "code-pane-comment-far-down-dark");

    await page.evaluate(() => document.documentElement.classList.remove("dark"));
    await pane.locator('[data-line="2905"]').waitFor();
    await shot(page, "code-pane-comment-far-down-light");
  });

  it("comments a line, sees it pushed, resolves it; a failed comment keeps its text", async () => {
    const task = await taskRow(h, LANDING);
    const { page, drawer } = await openTask(h, LANDING);
    await tab(drawer, "Code");
    const git = drawer.getByTestId("git-changes");
    await git.getByText("feature/launch-page").waitFor();
    await git.getByText("2 comments").waitFor();
    const modified = git.getByTestId("code-pane-Modified");
    await modified.locator('[data-line="3"] button').click();

    await h.failNext("reviewComments:add", "Comments are closed");
    await modified.getByLabel("Review comment").fill("Use the product name in the title.");
    await modified.getByLabel("Review comment").press("Control+Enter");
    await seeToast(page, "Comments are closed");
    assert.equal(await modified.getByLabel("Review comment").inputValue(), "Use the product name in the title.");

    await modified.getByRole("button", { name: "Comment" }).click();
    await modified.getByLabel("Review comment").waitFor({ state: "detached" });
    const comment = modified.getByTestId("review-comment").filter({ hasText: "Use the product name in the title." });
    await comment.waitFor();
    await git.getByText("3 comments").waitFor();
    assert.deepEqual((await h.callsOf("reviewComments:add")).at(-1), {
      taskId: task._id,
      filePath: "site/index.html",
      lineNumber: 3,
      content: "Use the product name in the title.",
    });
    await shot(page, "deliverables-code-review");

    await comment.getByRole("button", { name: "Resolve" }).click();
    await comment.getByRole("button", { name: "Resolve" }).waitFor({ state: "detached" });
    await git.getByText("2 comments").waitFor();
    const added = (await h.rows<Doc>("reviewComments")).find((c) => c.content === "Use the product name in the title.")!;
    assert.deepEqual(await h.callsOf("reviewComments:resolve"), [{ id: added._id }]);
    assert.equal(added.resolved, true);
  });
});
