import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { openTab, pathOf, shot, shownTab, sidebarEntries, startHarness, type Harness } from "./harness";

// The application shell in Chromium against the dev back end: routing,
// the sidebar and palette, task links, the public brief, the page error
// boundary, notifications, hiring and both themes.

let h: Harness;

before(async () => {
  h = await startHarness();
});
afterEach(async () => {
  await h.reset();
});
after(async () => {
  await h.close();
});

describe("application shell", () => {
  it("reaches every sidebar entry's tab and address, and renders both themes", async () => {
    const page = await h.signIn("olivia");
    await shownTab(page, "overview");
    assert.equal(pathOf(page), "/overview");
    await shot(page, "shell-dark");

    for (const [item, tab] of sidebarEntries) {
      await page.locator(`[data-sidebar-item="${item}"]`).click();
      await shownTab(page, tab);
      assert.equal(pathOf(page), `/${tab}`, `address after ${item}`);
      assert.equal(await page.locator(`[data-sidebar-item="${item}"]`).getAttribute("aria-current"), "page");
      // A built page carries its own root mark; the others show the placeholder.
      if (!["tasks", "ask", "overview", "agents", "fleet"].includes(item)) {
        await page
          .locator(`[data-testid="page-${tab}"]`)
          .or(page.locator(`[data-testid="page-not-built"][data-page="${tab}"]`))
          .first()
          .waitFor();
      }
    }
    // The integrations tab stacks the hub over the connected integrations.
    await page.locator(`[data-sidebar-item="integrations"]`).click();
    await page.getByText("Connected integrations · Sync rules").waitFor();

    // Back through the history with Control-[.
    await page.keyboard.press("Control+BracketLeft");
    await shownTab(page, "platform");
    assert.equal(pathOf(page), "/platform");

    await page.getByTitle("Toggle theme").click();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains("dark")), false);
    await page.locator(`[data-sidebar-item="overview"]`).click();
    await shownTab(page, "overview");
    await page.waitForTimeout(300);
    await shot(page, "shell-light");
    await page.getByTitle("Theme", { exact: true }).click();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains("dark")), true);
  });

  it("fades a switched page out and in, without the slide under reduced motion, and leaves it standing still", async () => {
    const page = await h.signIn("olivia");
    await shownTab(page, "overview");
    // The page area's fades as they start, by name.
    await page.evaluate(() => {
      const started: string[] = [];
      (window as unknown as { fadesStarted: string[] }).fadesStarted = started;
      document.addEventListener("animationstart", (e) => {
        if ((e.target as Element).matches('[data-testid="page-area"] > [data-page]')) started.push(e.animationName);
      });
    });
    const cases = [
      { motion: "no-preference", item: "costs", tab: "costs", fades: ["druvo-page-leave", "druvo-page-enter"] },
      { motion: "reduce", item: "skills", tab: "skills", fades: ["druvo-page-leave-still", "druvo-page-enter-still"] },
    ] as const;
    for (const c of cases) {
      await page.emulateMedia({ reducedMotion: c.motion });
      await page.evaluate(() => (window as unknown as { fadesStarted: string[] }).fadesStarted.splice(0));
      await page.locator(`[data-sidebar-item="${c.item}"]`).click();
      const standing = page.locator(`[data-testid="page-area"] > [data-page="${c.tab}"]:not([class])`);
      await standing.waitFor();
      assert.deepEqual(await page.evaluate(() => (window as unknown as { fadesStarted: string[] }).fadesStarted), c.fades, c.motion);
      const look = await standing.evaluate((el) => ({
        opacity: getComputedStyle(el).opacity,
        transform: getComputedStyle(el).transform,
        running: el.getAnimations().length,
      }));
      assert.deepEqual(look, { opacity: "1", transform: "none", running: 0 }, c.motion);
    }
  });

  it("pushes /overview for the bare address, also on the sign-in page", async () => {
    const page = await h.newPage();
    await page.goto("/");
    await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
    await page.waitForFunction(() => window.location.pathname === "/overview");
    // about:blank, "/", then the one pushed entry
    assert.equal(await page.evaluate(() => history.length), 3);
  });

  it("keeps a member on /admin on the overview without changing the address", async () => {
    const page = await h.signIn("mia", "/admin");
    await shownTab(page, "overview");
    assert.equal(pathOf(page), "/admin");
    assert.equal(await page.locator(`[data-sidebar-item="overview"]`).getAttribute("aria-current"), "page");
    assert.equal(await page.locator('[data-sidebar-group="Admin"]').count(), 0);
  });

  it("opens the palette with Control-K, finds Tasks by 'kanban' and reaches settings sub-sections", async () => {
    const page = await h.signIn("mia");
    await page.keyboard.press("Control+k");
    const input = page.getByPlaceholder("Where do you want to go...");
    await input.waitFor();
    await input.fill("kanban");
    await page.locator("[cmdk-item]").first().waitFor();
    assert.deepEqual(await page.locator("[cmdk-item]").allTextContents(), ["Tasks"]);
    await shot(page, "palette");
    await page.keyboard.press("Enter");
    await shownTab(page, "dashboard");
    assert.equal(await input.count(), 0, "the palette closes");

    // A member does not find the admin-only destinations.
    await page.keyboard.press("Control+k");
    await input.fill("members");
    await page.getByText("No results found.").waitFor();
    await page.keyboard.press("Control+k");
    await input.waitFor({ state: "detached" });

    await page.evaluate(() => {
      const w = window as unknown as { hashes: string[] };
      w.hashes = [];
      window.addEventListener("hashchange", (e) => w.hashes.push(new URL(e.newURL).hash));
    });
    await page.getByTestId("command-pill").click();
    await input.fill("Enable Duvoviride");
    await page.locator("[cmdk-item]").first().click();
    await shownTab(page, "settings");
    await page.waitForFunction(() => (window as unknown as { hashes: string[] }).hashes.length > 0);
    assert.deepEqual(await page.evaluate(() => (window as unknown as { hashes: string[] }).hashes), ["#settings/agents"]);
  });

  it("opens the board with the task of a '#task/<id>' link", async () => {
    const [task] = (await h.rows<{ _id: string; title: string; status: string }>("tasks")).filter((t) => t.status === "review");
    const page = await h.signIn("olivia");
    await page.locator('[data-sidebar-item="briefs"]').click();
    await shownTab(page, "briefs");
    await openTab(page, `task/${task._id}`, "dashboard");
    const open = page.getByTestId("board-open-task");
    await open.waitFor();
    assert.equal(await open.getAttribute("data-task-id"), task._id);
    assert.match((await open.textContent()) ?? "", new RegExp(task.title));
    assert.equal(pathOf(page), "/dashboard");
    assert.equal(await page.evaluate(() => sessionStorage.getItem("quorvex-active-task-id")), null, "the board took the key");
    await shot(page, "dashboard-task-link");
  });

  it("shows the public brief to a signed-out visitor and the not-found page for an unpublished one", async () => {
    const page = await h.newPage();
    await page.goto("/#brief/share-q3-growth");
    await page.getByTestId("public-frame").waitFor();
    await page.getByRole("heading", { name: "Q3 growth brief" }).waitFor();
    await page.getByText("Revenue").waitFor();
    await page.getByText("Made with").waitFor();
    assert.equal(pathOf(page), "/overview", "the address reads /overview while the brief stays");
    await page.waitForTimeout(200);
    await shot(page, "public-brief");

    // A signed-in user opening a share link sees the public page, not the shell.
    const member = await h.signIn("mia");
    await member.goto("/#frame/share-q3-growth");
    await member.getByRole("heading", { name: "Q3 growth brief" }).waitFor();
    assert.equal(await member.getByTestId("sidebar").count(), 0);

    const other = await h.newPage();
    await other.goto("/#frame/share-unpublished");
    await other.getByRole("heading", { name: "Frame not found" }).waitFor();
    await other.getByText("← Back to Druvo").waitFor();
  });

  it("shows 'This page hit a snag' for a failing query and recovers with Retry", async () => {
    const page = await h.signIn("adam");
    await shownTab(page, "overview");
    // The query fails on every run until cleared: a single planned failure
    // could be taken by a run that is not this page's answer (a socket of an
    // earlier test the back end has not yet seen close, or a second write's
    // run landing before the page draws the failure).
    const fn = "agentProposals:countPending";
    await h.failUntilCleared(fn, "Could not find public function for 'agentProposals:countPending'");
    await h.seed("scratch", [{ note: "any write runs the subscribed queries again" }]);
    await page.getByText("This page hit a snag").waitFor();
    await page.getByText("A backend function this page needs hasn’t finished deploying yet. Give it a minute and try again.").waitFor();
    await shot(page, "page-snag");
    await h.clearFailure(fn);
    await page.getByRole("button", { name: "Retry" }).click();
    await page.getByTestId("sidebar").waitFor();
    await shownTab(page, "overview");
    assert.equal(await page.getByText("This page hit a snag").count(), 0);
  });

  it("catches a page module that cannot be loaded in the page's own boundary and loads it on Retry", async () => {
    const page = await h.signIn("adam");
    const chunk = "**/assets/ProjectsPanel-*.js";
    await page.route(chunk, (route) => route.abort());
    await page.locator('[data-sidebar-item="projects"]').click();
    const area = page.getByTestId("page-area");
    await area.getByText("This page hit a snag").waitFor();
    // The chrome stays usable around the failed page.
    await page.getByTestId("sidebar").waitFor();
    await page.getByTestId("topbar").getByText("Projects").waitFor();
    await shot(page, "page-module-snag");
    await page.unroute(chunk);
    await area.getByRole("button", { name: "Retry" }).click();
    await page.getByTestId("page-projects").waitFor();
    assert.equal(await area.getByText("This page hit a snag").count(), 0);
  });

  it("lists the user's notifications in the bell and marks them read", async () => {
    const page = await h.signIn("adam");
    const badge = page.getByTestId("notification-badge");
    await badge.waitFor();
    assert.equal(await badge.textContent(), "3");
    await page.getByTestId("notification-bell").click();
    const panel = page.getByTestId("notification-panel");
    await panel.waitFor();
    assert.equal(await panel.getByTestId("notification-row").count(), 4);
    await shot(page, "notifications");
    await panel.getByText("Kavi finished Ship dark mode for the dashboard").click();
    await page.waitForFunction(() => document.querySelector('[data-testid="notification-badge"]')?.textContent === "2");
    await panel.getByRole("button", { name: "Mark all read" }).click();
    await badge.waitFor({ state: "detached" });
    const me = (await h.rows<{ _id: string; email: string }>("users")).find((u) => u.email === "adam@northwind.test")!;
    const made = await h.calls("notifications:");
    assert.deepEqual(
      made.map((c) => c.path),
      ["notifications:getForAgent", "notifications:markRead", "notifications:markAllRead"],
    );
    assert.deepEqual(made[0].args, { agentId: `user:${me._id}` }, "asks for the user's own inbox first, never 'human'");
    assert.deepEqual(made[2].args, { agentId: `user:${me._id}` });
  });

  it("hires an agent twice with the same template: the second gets '-2'", async () => {
    const page = await h.signIn("olivia", "/agents");
    await shownTab(page, "agents");
    for (const [id, name] of [
      ["researcher", "Researcher"],
      ["researcher-2", "Researcher 2"],
    ]) {
      await page.getByRole("button", { name: "Hire agent" }).first().click();
      const dialog = page.getByRole("dialog", { name: "Hire agent" });
      await dialog.waitFor();
      await dialog.locator('[data-template="researcher"]').click();
      assert.equal(await dialog.getByTestId("hire-summary").textContent(), `Hiring ${name} · ${id}`);
      if (id === "researcher-2") await shot(page, "hire-dialog");
      await dialog.getByRole("button", { name: "＋ Hire agent" }).click();
      await page.getByText(`Hired ${name}`).waitFor();
      const panel = page.getByTestId("agent-detail-panel");
      await panel.waitFor();
      assert.equal(await panel.getAttribute("data-agent-id"), id);
      await panel.getByRole("button", { name: "Close" }).click();
    }
    const created = (await h.calls()).filter((c) => c.path === "agents:create").map((c) => [c.args.agentId, c.args.name]);
    assert.deepEqual(created, [
      ["researcher", "Researcher"],
      ["researcher-2", "Researcher 2"],
    ]);
  });
});
