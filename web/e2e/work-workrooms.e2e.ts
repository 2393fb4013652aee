import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { LANDING_README_PATH } from "../dev-backend/src/seed/deliverables";
import { SEEDED_ROOM_TITLE } from "../dev-backend/src/seed/workrooms";
import { describeWithHarness, seeToast, shot } from "./harness";

// The workrooms page and its shared live document, in Chromium against the
// dev back end: a room link, the goal in the chat, and two people editing
// the same draft from two browser contexts.

const h = describeWithHarness();

interface TaskRow {
  _id: string;
  title: string;
  workroomGoal?: string;
}
interface DraftRow {
  taskId: string;
  content: string;
  version: number;
  updatedByName: string;
}

async function seededRoom(): Promise<TaskRow> {
  return (await h.rows<TaskRow>("tasks")).find((t) => t.title === SEEDED_ROOM_TITLE)!;
}

async function openRoom(who: "olivia" | "mia", roomId: string): Promise<Page> {
  const page = await h.signIn(who, `/workrooms?room=${roomId}`);
  await page.getByTestId("page-workrooms").getByTestId("room-header").waitFor();
  return page;
}

async function openDoc(page: Page): Promise<void> {
  await page.getByRole("group", { name: "Channel view" }).getByRole("button", { name: "Doc" }).click();
  await page.getByTestId("live-draft-version").filter({ hasText: "draft v3 · Adam Admin" }).waitFor();
  await page.getByRole("button", { name: "Edit", exact: true }).click();
}

describe("workrooms", () => {
  it("a room link opens that room, its goal shows in the chat's context, and the page beats for it", async () => {
    const room = await seededRoom();
    const page = await openRoom("olivia", room._id);
    const root = page.getByTestId("page-workrooms");
    assert.equal(await root.getByTestId("room-header").locator("h2").textContent(), SEEDED_ROOM_TITLE);
    assert.equal(await root.locator('[data-testid="room-row"][aria-current="true"]').locator("span").first().textContent(), SEEDED_ROOM_TITLE);
    assert.equal(new URL(page.url()).search, `?room=${room._id}`);
    const context = root.getByTestId("chat-context");
    await context.getByText("goal: Points on checkout live for 10% of customers by Friday", { exact: true }).waitFor();
    assert.match((await context.textContent()) ?? "", /📁 Billing Service/);
    assert.equal(await root.getByTestId("room-folder").textContent(), "/home/olivia/dev/billing-service · Olivia's laptop");
    assert.equal(await root.getByTestId("room-progress").textContent(), "1/3 subtasks");
    await root.getByTestId("room-live").waitFor();
    await h.until(async () => (await h.callsOf("workrooms:heartbeat")).some((args) => args.taskId === room._id), "a heartbeat for the linked room");
    await shot(page, "work-workrooms");
  });

  it("a file an agent names in the room's chat opens over the page", async () => {
    const room = (await h.rows<TaskRow & { organizationId: string }>("tasks")).find((t) => t.title === SEEDED_ROOM_TITLE)!;
    await h.seed("taskMessages", [
      { organizationId: room.organizationId, taskId: room._id, fromAgentId: "kavi", content: `Notes are in ${LANDING_README_PATH}`, timestamp: Date.now() },
    ]);
    const page = await openRoom("olivia", room._id);
    await page.getByTestId("chat-agent").getByRole("button", { name: LANDING_README_PATH }).click();
    const viewer = page.getByTestId("workspace-file-viewer");
    await viewer.getByRole("heading", { name: "Landing page" }).waitFor();
    await shot(page, "work-workroom-file-viewer");
    await page.keyboard.press("Escape");
    await viewer.waitFor({ state: "detached" });
  });

  it("a goal that cannot be saved says why and stays in the field", async () => {
    const room = await seededRoom();
    const page = await openRoom("olivia", room._id);
    const goal = page.getByRole("textbox", { name: "Room goal" });
    await goal.fill("Points live for everyone");
    await h.failNext("workrooms:setGoal", "Goal storage offline");
    await goal.press("Enter");
    await seeToast(page, "Goal storage offline");
    assert.equal(await goal.inputValue(), "Points live for everyone");
    assert.equal((await seededRoom()).workroomGoal, "Points on checkout live for 10% of customers by Friday");
  });

  it("two people edit the seeded draft at once: the first save lands, the second is refused and kept, and both end on the stored draft", async () => {
    const room = await seededRoom();
    const olivia = await openRoom("olivia", room._id);
    const mia = await openRoom("mia", room._id);
    await openDoc(olivia);
    await openDoc(mia);
    const oliviaText = olivia.getByRole("textbox", { name: "Shared live document" });
    const miaText = mia.getByRole("textbox", { name: "Shared live document" });
    assert.match(await oliviaText.inputValue(), /^# Loyalty rollout/);

    await oliviaText.fill("# Loyalty rollout\n\nOlivia: 2 points per $1 during launch week");
    await miaText.fill("# Loyalty rollout\n\nMia: no points on gift cards");
    const lines = { olivia: "Olivia: 2 points per $1 during launch week", mia: "Mia: no points on gift cards" };
    // Both saves go on version 3: one lands, the other is refused.
    const saves = await h.until(async () => {
      const sent = await h.callsOf("workrooms:upsertDraft");
      return sent.length >= 2 && sent;
    }, "both saves");
    assert.deepEqual(
      saves.map((args) => args.expectedVersion),
      [3, 3],
    );
    let draft = await h.until(
      async () => (await h.rows<DraftRow>("workroomDrafts")).find((d) => d.taskId === room._id && d.version === 4),
      "the stored draft at version 4",
    );
    const stored = draft!.content;
    const oliviaWon = stored.includes(lines.olivia);
    assert.notEqual(oliviaWon, stored.includes(lines.mia), "exactly one of the two saves was accepted");
    const [winner, loser] = oliviaWon ? [olivia, mia] : [mia, olivia];
    const [winnerLine, loserLine] = oliviaWon ? [lines.olivia, lines.mia] : [lines.mia, lines.olivia];
    await loser.getByRole("alert").filter({ hasText: "Someone saved a newer draft" }).waitFor();

    // Editing ends and a draft poll passes: the refused text stays on screen.
    // The fixed wait lets one 5 s poll go by before checking that nothing changed.
    await loser.getByRole("button", { name: "Preview" }).click();
    await loser.waitForTimeout(5_500);
    assert.ok(((await loser.getByTestId("live-document").textContent()) ?? "").includes(loserLine));
    await shot(loser, "work-workrooms-refused", { fullPage: true });

    await loser.getByRole("button", { name: "Load latest draft" }).click();
    await winner.getByRole("button", { name: "Preview" }).click();
    for (const page of [winner, loser]) {
      await page.getByTestId("live-draft-version").filter({ hasText: "draft v4" }).waitFor();
      const shown = (await page.getByTestId("live-document").textContent()) ?? "";
      assert.ok(shown.includes(winnerLine) && !shown.includes(loserLine), shown);
    }
    await shot(loser, "work-workrooms-loaded", { fullPage: true });
    [draft] = (await h.rows<DraftRow>("workroomDrafts")).filter((d) => d.taskId === room._id);
    assert.equal(draft!.version, 4);
    assert.equal(draft!.content, stored);
  });
});
