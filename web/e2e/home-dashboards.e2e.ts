import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, shot, shownTab, type Person } from "./harness";

// The three home dashboards (overview, fleet floor, agents command centre) in
// Chromium against the dev back end: what they show of the seed, where their
// links lead, and how a failing subscription is caught.

const h = describeWithHarness();

interface TaskRow {
  _id: string;
  title: string;
  status: string;
  assignedTo?: string;
  hasPendingQuestion?: boolean;
  updatedAt?: number;
}
interface AgentRow {
  _id: string;
  agentId: string;
  name: string;
}

/** Records what the page writes to its per-tab storage, so a hand-over can be checked after the next page took it. */
async function recordHandOvers(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const written: Array<[string, string]> = [];
    (window as unknown as { handOvers: typeof written }).handOvers = written;
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (this: Storage, key: string, value: string) {
      written.push([key, value]);
      return set.call(this, key, value);
    };
  });
}
const handOvers = (page: Page) => page.evaluate(() => (window as unknown as { handOvers: Array<[string, string]> }).handOvers);

async function signInTo(who: Person, route: string, tab = route): Promise<Page> {
  const page = await h.signIn(who);
  await openTab(page, route, tab);
  return page;
}

describe("overview", () => {
  it("greets Olivia with the seed's counts and opens a needs row, a dispatch row and an artifact", async () => {
    const page = await h.signIn("olivia");
    await recordHandOvers(page);
    await page.reload();
    await shownTab(page, "overview");
    const root = page.getByTestId("page-overview");
    assert.match((await root.getByRole("heading", { level: 1 }).textContent()) ?? "", /^(Up late|Good morning|Good afternoon|Good evening), Olivia\.$/);
    // Every seeded task was touched within the fortnight.
    const seeded = await h.rows<TaskRow>("tasks");
    const agents = await h.rows<AgentRow & { status?: string }>("agents");
    const open = seeded.filter((t) => ["in_progress", "pending", "queued", "todo"].includes(t.status)).length;
    const review = seeded.filter((t) => t.status === "review" || t.status === "in_review").length;
    const active = agents.filter((a) => a.status === "online" || a.status === "active").length;
    const stuck = (await h.rows<{ status: string }>("approvals")).filter((a) => a.status === "pending").length;
    assert.ok(active > 1 && stuck > 1, "the seed has several active agents and pending approvals");
    assert.equal(await root.getByTestId("status-agents").textContent(), `${active} AGENTS ACTIVE`);
    assert.equal(await root.getByTestId("status-counts").textContent(), `${open} OPEN · ${review} IN REVIEW · ${stuck} STUCK`);
    const working = seeded.filter((t) => t.status === "in_progress").sort((a, b) => (b.updatedAt ?? 0) - (a.updatedAt ?? 0))[0]!;
    const workerName = agents.find((a) => a.agentId === working.assignedTo)!.name;
    assert.ok(
      (await root.getByTestId("briefing-sentence").textContent())?.startsWith(
        `${workerName} is working on ${working.title}* in Northwind Labs — last completion`,
      ),
    );
    const live = seeded.filter((t) => t.title === "Migrate settings page to the new API")[0]!;
    await root
      .getByRole("region", { name: "Live stream" })
      .getByText(`TASK ${live._id.slice(-6).toUpperCase()}`)
      .waitFor();
    await shot(page, "home-overview", { fullPage: true });
    const writes = async () => (await h.calls()).filter((c) => c.kind !== "query" && !c.path.startsWith("auth:")).length;
    assert.equal(await writes(), 0, "the overview calls no mutation or action");

    const needs = root.getByRole("list", { name: "What needs you" });
    await needs.getByRole("button", { name: new RegExp(`${stuck} approvals are stuck`) }).click();
    await shownTab(page, "approvals");

    await openTab(page, "overview");
    const newest = (await h.rows<TaskRow>("tasks")).find((t) => t.status === "in_progress")!;
    await root.getByRole("table", { name: "Dispatch" }).getByRole("row", { name: newest.title }).click();
    await shownTab(page, "dashboard");
    assert.equal(await page.getByTestId("board-open-task").getAttribute("data-task-id"), newest._id);

    await openTab(page, "overview");
    const brief = (await h.rows<{ _id: string; title: string }>("frames")).find((f) => f.title === "Q3 growth brief")!;
    await root.getByRole("button", { name: /Q3 growth brief/ }).click();
    await shownTab(page, "briefs");
    const written = await handOvers(page);
    assert.deepEqual(
      written.filter(([k]) => k.startsWith("quorvex-active-")),
      [
        ["quorvex-active-task-id", newest._id],
        ["quorvex-active-brief-id", brief._id],
      ],
    );
  });

  it("catches a failing subscription in the page's boundary and recovers with Retry", async () => {
    const page = await signInTo("adam", "overview");
    await page.getByTestId("page-overview").waitFor();
    await h.failNext("activities:recent", "Could not find public function for 'activities:recent'");
    await h.seed("scratch", [{ note: "any write runs the subscribed queries again" }]);
    await page.getByText("This page hit a snag").waitFor();
    await page.getByRole("button", { name: "Retry" }).click();
    await page.getByTestId("page-overview").waitFor();
    assert.equal(await page.getByText("This page hit a snag").count(), 0);
  });
});

describe("fleet floor", () => {
  it("turns an agent's tile to WORKING ON with a flash when a task starts, without reload", async () => {
    const page = await signInTo("olivia", "fleet", "swarm");
    const root = page.getByTestId("page-swarm");
    const mira = root.locator('[data-testid="fleet-tile"][data-agent-id="mira"]');
    await mira.getByText("IDLE", { exact: true }).waitFor();
    // Wait out the flash of the busy ids at mount.
    await root.getByTestId("fleet-flash").first().waitFor();
    await root.getByTestId("fleet-flash").first().waitFor({ state: "detached" });
    await shot(page, "home-fleet", { fullPage: true });

    const [organizationId] = (await h.rows<{ _id: string }>("organizations")).map((o) => o._id);
    await h.seed("tasks", [
      { organizationId, title: "Review the checkout copy", status: "in_progress", assignedTo: "mira", createdAt: Date.now(), updatedAt: Date.now() },
    ]);
    await mira.getByText("WORKING ON").waitFor();
    await mira.getByText("Review the checkout copy").waitFor();
    await root.locator('[data-testid="floor-ring"][title^="Open Mira"]').getByTestId("fleet-flash").waitFor();
    await shot(page, "home-fleet-flash");
  });

  it("opens the question's task on the board, an agent's panel from its tile, and the hire dialog", async () => {
    const page = await signInTo("olivia", "fleet", "swarm");
    const root = page.getByTestId("page-swarm");
    const question = (await h.rows<TaskRow>("tasks")).find((t) => t.hasPendingQuestion)!;
    // The strip shows its first five items, approvals first: settle them so the questions come into view.
    for (const a of (await h.rows<{ _id: string; status: string }>("approvals")).filter((a) => a.status === "pending")) {
      await h.patch("approvals", a._id, { status: "approved" });
    }
    await root.getByRole("region", { name: "Needs you" }).getByRole("button").filter({ hasText: question.title }).click();
    await shownTab(page, "dashboard");
    assert.equal(await page.getByTestId("board-open-task").getAttribute("data-task-id"), question._id);

    await openTab(page, "fleet", "swarm");
    await root.locator('[data-testid="fleet-tile"][data-agent-id="sol"]').click();
    const panel = page.getByTestId("agent-detail-panel");
    assert.equal(await panel.getAttribute("data-agent-id"), "sol");
    await panel.getByRole("button", { name: "Close" }).click();

    await root.getByRole("button", { name: "＋ Hire agent" }).click();
    await page.getByRole("dialog", { name: "Hire agent" }).waitFor();
  });

  it("shows the page's boundary when the devices subscription fails", async () => {
    const page = await signInTo("adam", "fleet", "swarm");
    await page.getByTestId("page-swarm").waitFor();
    await h.failNext("devices:listConnected", "Could not find public function for 'devices:listConnected'");
    await h.seed("scratch", [{ note: "any write runs the subscribed queries again" }]);
    await page.getByText("This page hit a snag").waitFor();
  });
});

describe("agents command centre", () => {
  it("ranks the roster, switches to the table and opens an agent from a row", async () => {
    const page = await signInTo("olivia", "agents");
    const root = page.getByTestId("page-agents");
    // Kavi has the most runs of the month: six of the history plus its three seeded tasks.
    await root.getByRole("region", { name: "Agent of the week" }).getByRole("heading", { name: "Kavi" }).waitFor();
    const cards = root.getByRole("region", { name: "The roster" }).getByRole("button");
    assert.equal(await cards.first().locator("strong").textContent(), "Kavi");
    assert.equal(await cards.first().getByTestId("rank").textContent(), "№01");
    await shot(page, "home-agents", { fullPage: true });

    await root.getByRole("button", { name: "☰ ROSTER" }).click();
    const table = root.getByRole("table", { name: "Roster" });
    const rows = table.getByRole("row");
    assert.equal(await rows.count(), 1 + (await h.rows<AgentRow>("agents")).length);
    assert.equal(await rows.nth(1).getAttribute("aria-label"), "Kavi");
    await shot(page, "home-agents-table");
    await table.getByRole("row", { name: "Rhea" }).click();
    assert.equal(await page.getByTestId("agent-detail-panel").getAttribute("data-agent-id"), "rhea");
  });

  it("shows the page's boundary when the Duvoviride setting cannot be read", async () => {
    const page = await signInTo("adam", "agents");
    await page.getByTestId("page-agents").waitFor();
    await h.failNext("settings:getSuperagentConfig", "Could not find public function for 'settings:getSuperagentConfig'");
    await h.seed("scratch", [{ note: "any write runs the subscribed queries again" }]);
    await page.getByText("This page hit a snag").waitFor();
  });

  const everyone: Person[] = ["olivia", "adam", "mia", "victor"];
  for (const who of everyone) {
    it(`is open to ${who}, as are the overview and the fleet floor`, async () => {
      const page = await signInTo(who, "agents");
      await page.getByTestId("page-agents").getByText("The roster").waitFor();
      await openTab(page, "fleet", "swarm");
      await page.getByTestId("page-swarm").getByText("AGENT FLEET · QUARION").waitFor();
      await openTab(page, "overview");
      await page.getByTestId("page-overview").getByText("DAILY BRIEFING").waitFor();
    });
  }
});
