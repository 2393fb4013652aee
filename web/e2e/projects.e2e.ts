import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, openTab, shot, toast } from "./harness";
import { answerConfirmations } from "./confirmations";

// The projects page: in a plain browser (every desktop-only action says so)
// and once as the desktop client through the bridge stand-in, where the
// real native git and scan commands find a clone in the test's home folder.

const h = describeWithHarness();

interface ProjectRow {
  _id: string;
  slug: string;
  name: string;
  isActive?: boolean;
  description?: string;
  devicePaths?: Array<{ clientId: string; label?: string; localPath: string }>;
}

const card = (page: Page, slug: string) => page.locator(`[data-testid="project-card"][data-project="${slug}"]`);

async function fillAdd(page: Page, name: string, slug: string, path: string) {
  await page.getByRole("button", { name: "Add Project", exact: true }).click();
  const dialog = page.getByRole("dialog", { name: "Add Project" });
  await dialog.getByPlaceholder("Backend API").fill(name);
  await dialog.getByPlaceholder("backend", { exact: true }).fill(slug);
  await dialog.getByPlaceholder("/Users/you/projects/backend").fill(path);
  return dialog;
}

describe("projects page in the browser", () => {
  it("adds, edits, deactivates and deletes a project after confirmation", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "projects");
    await card(page, "storefront").waitFor();
    assert.equal(await page.getByTestId("this-mac-switch").textContent(), "All machines");
    // The seeded ssh remote links to its web page; the stored status shows.
    assert.equal(
      await card(page, "billing-service").getByRole("link", { name: "GitHub" }).getAttribute("href"),
      "https://github.com/northwind/billing-service",
    );
    await card(page, "storefront").getByText("↓2").waitFor();
    await shot(page, "projects-browser");

    const dialog = await fillAdd(page, "Mobile App", "Mobile App", "/home/olivia/dev/mobile-app");
    await dialog.getByPlaceholder("node, typescript, prisma, postgres").fill("swift, , ios");
    await dialog.getByText("Git status will be detected after project creation").waitFor();
    await shot(page, "projects-form");
    await dialog.getByRole("button", { name: "Add Project" }).click();
    await toast(page, "Project created").waitFor();
    await card(page, "mobile-app").waitFor();
    assert.deepEqual(await h.nthCall("projects:create"), {
      name: "Mobile App",
      slug: "mobile-app",
      localPath: "/home/olivia/dev/mobile-app",
      projectType: "fullstack",
      defaultBranch: "main",
      techStack: ["swift", "ios"],
    });

    await card(page, "mobile-app").getByRole("button", { name: "Edit" }).click();
    const edit = page.getByRole("dialog", { name: "Edit Project" });
    await edit.getByPlaceholder("Node.js REST API with Prisma").fill("The iOS app");
    // Outside the desktop no folder is this computer's, so the path is typed again.
    assert.equal(await edit.getByPlaceholder("/Users/you/projects/backend").inputValue(), "");
    await edit.getByPlaceholder("/Users/you/projects/backend").fill("/home/olivia/dev/mobile-app");
    await edit.getByText("Git status not yet scanned for this path").waitFor();
    await edit.getByRole("button", { name: "Save Changes" }).click();
    await card(page, "mobile-app").getByText("The iOS app").waitFor();

    await card(page, "mobile-app").getByRole("button", { name: "Deactivate" }).click();
    await card(page, "mobile-app").getByText("Inactive").waitFor();

    const questions = await answerConfirmations(page);
    await card(page, "mobile-app").getByRole("button", { name: "Delete" }).click();
    await card(page, "mobile-app").waitFor({ state: "detached" });
    assert.deepEqual(await questions(), ["Delete this project?"]);
    await h.until(async () => !(await h.rows<ProjectRow>("projects")).some((r) => r.slug === "mobile-app"), "the project's row to go");
    const edits = (await h.calls("projects:")).map((c) => c.path).filter((p) => p !== "projects:list");
    assert.deepEqual(edits, ["projects:create", "projects:update", "projects:toggleActive", "projects:remove"]);
  });

  it("desktop-only buttons say so instead of acting", async () => {
    const page = await h.signIn("adam");
    await openTab(page, "projects");
    const legacy = card(page, "legacy-admin");
    await legacy.getByText("No checkout on this Mac").waitFor();
    for (const [button, text] of [
      ["Link folder", "Use Druvo Desktop to pick a local folder"],
      ["Clone here", "Cloning requires Druvo Desktop"],
      ["Scan git status", "Git scanning requires the desktop app"],
    ] as const) {
      await legacy.getByRole("button", { name: button }).click();
      await toast(page, text).waitFor();
    }
    assert.equal(await page.getByRole("button", { name: "Discover on this Mac" }).count(), 0);
    await shot(page, "projects-browser-desktop-only");
  });

  it("a failed add shows the service's message and keeps what was typed", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "projects");
    await card(page, "storefront").waitFor();
    await h.failNext("projects:create", "Project limit reached for this plan");
    const dialog = await fillAdd(page, "Extra", "extra", "/home/olivia/dev/extra");
    await dialog.getByRole("button", { name: "Add Project" }).click();
    await toast(page, "Project limit reached for this plan").waitFor();
    assert.equal(await dialog.getByPlaceholder("Backend API").inputValue(), "Extra");
    assert.equal(
      (await h.rows<ProjectRow>("projects")).some((r) => r.slug === "extra"),
      false,
    );
    await shot(page, "projects-form-failed");
  });
});

const desktopSkip = druvoInvokePath() === null ? NO_DRUVO_INVOKE : false;

const git = (cwd: string, ...args: string[]) =>
  execFileSync("git", args, { cwd, env: { ...process.env, HOME: cwd, GIT_CONFIG_NOSYSTEM: "1" }, stdio: "pipe" }).toString();

describe("projects page as the desktop client", { skip: desktopSkip }, () => {
  it("links the clone in ~/dev by itself, reads its status, and a duplicate slug links the existing project", async () => {
    // Signed in on the home page, so the clone and this computer's identity are in place before the projects page reads them.
    const { page, bridge } = await h.signInDesktop("olivia");
    mkdirSync(join(bridge.home, ".druvo"), { recursive: true });
    writeFileSync(join(bridge.home, ".druvo", "config.json"), JSON.stringify({ clientId: "desktop-e2e-projects", deviceName: "E2E box" }));
    const repo = join(bridge.home, "dev", "storefront");
    mkdirSync(repo, { recursive: true });
    git(repo, "init", "-q", "-b", "main");
    git(repo, "remote", "add", "origin", "https://github.com/northwind/storefront.git");
    writeFileSync(join(repo, "README.md"), "shop\n");
    git(repo, "add", ".");
    git(repo, "-c", "user.name=E2E", "-c", "user.email=e2e@northwind.test", "commit", "-q", "-m", "First storefront commit");
    writeFileSync(join(repo, "README.md"), "shop, changed\n");

    await openTab(page, "projects");

    await toast(page, "Auto-found 1 local folder on this Mac").waitFor({ timeout: 60_000 });
    const shop = card(page, "storefront");
    await shop.getByTestId("project-folder").filter({ hasText: repo }).waitFor();
    await shop.getByText("Dirty").waitFor({ timeout: 30_000 });
    await shop.getByText("First storefront commit").waitFor();
    assert.match((await page.getByTestId("this-mac-switch").textContent()) ?? "", /^This Mac only · E2E box$/);
    const linked = await h.until(
      async () => (await h.rows<ProjectRow>("projects")).find((r) => r.slug === "storefront")?.devicePaths?.find((p) => p.clientId === "desktop-e2e-projects"),
      "the clone's link",
    );
    assert.deepEqual(linked, { clientId: "desktop-e2e-projects", label: "E2E box", localPath: repo });
    const commands = new Set(bridge.calls.map((c) => c.cmd));
    for (const cmd of ["get_device_identity", "git_status", "git_scan_repos"]) assert.ok(commands.has(cmd), `${cmd} was sent`);
    await shot(page, "projects-desktop-bridge");

    // The slug of a project the organisation already has links it here instead.
    await page.getByTestId("this-mac-switch").click();
    const dialog = await fillAdd(page, "Billing", "billing-service", join(bridge.home, "dev", "billing-service"));
    await dialog.getByRole("button", { name: "Add Project" }).click();
    await toast(page, "Linked existing org project to this Mac’s path").waitFor();
    const paths = (await h.rows<ProjectRow>("projects")).find((r) => r.slug === "billing-service")!.devicePaths!;
    assert.deepEqual(
      paths.map((p) => p.clientId),
      ["dev-laptop-olivia", "build-box", "desktop-e2e-projects"],
    );

    // Discovery scans the same home: the one clone is already linked.
    await page.getByRole("button", { name: "Discover on this Mac" }).click();
    const discover = page.getByRole("dialog", { name: "Discover folders on this Mac" });
    await discover.getByTestId("discover-status").filter({ hasText: "1 git · 0 link · 0 new · 1 already" }).waitFor({ timeout: 60_000 });
    await discover.getByText("on this Mac", { exact: true }).waitFor();
    assert.deepEqual(bridge.calls.filter((c) => c.cmd === "git_scan_repos").at(-1)?.args, { extraRoots: [], maxRepos: 200 });
    await shot(page, "projects-desktop-discover");
  });
});
