import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { druvoInvokePath, NO_DRUVO_INVOKE, people, SEED_PASSWORD, shot, startHarness, type DesktopBridge, type Harness } from "./harness";

// The browser-test stand-in for the desktop shell: a signed-in page that
// takes itself for the desktop client reaches the real native commands,
// with the test's own home folder, through the shell's own bridge objects.

const skip = druvoInvokePath() === null ? NO_DRUVO_INVOKE : false;
let h: Harness;

before(async () => {
  if (!skip) h = await startHarness();
});
afterEach(async () => {
  if (!skip) await h.reset();
});
after(async () => {
  if (!skip) await h.close();
});

async function desktopPage(): Promise<{ page: Page; bridge: DesktopBridge }> {
  const { context, bridge } = await h.desktopContext();
  const page = await context.newPage();
  await page.goto("/");
  await page.getByPlaceholder("Email address").fill(people.adam);
  await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
  await page.getByRole("button", { name: "Continue" }).click();
  await page.getByTestId("sidebar").waitFor();
  return { page, bridge };
}

type Outcome = { ok: true; value: unknown } | { ok: false; error: unknown; type: string };

/** Calls the bridge the way the pages' helpers do, and reports how it settled. */
const invokeIn = (page: Page, cmd: string, args: unknown) =>
  page.evaluate(
    ([c, a]) =>
      (window as unknown as { __DRUVO_INTERNALS__: { invoke(c: string, a: unknown): Promise<unknown> } }).__DRUVO_INTERNALS__.invoke(c, a).then(
        (value) => ({ ok: true, value }),
        (error: unknown) => ({ ok: false, error, type: typeof error }),
      ),
    [cmd, args] as const,
  ) as Promise<Outcome>;

const git = (cwd: string, ...args: string[]) =>
  execFileSync("git", args, { cwd, env: { ...process.env, HOME: cwd, GIT_CONFIG_NOSYSTEM: "1" }, stdio: "pipe" }).toString();

describe("desktop bridge stand-in", { skip }, () => {
  it("runs config and identity commands against the test's own home, and rejects with the command's text", async () => {
    const { page, bridge } = await desktopPage();
    // The page is in its desktop form: the shell's title bar is shown.
    await page.getByTestId("desktop-title-bar").waitFor();
    await shot(page, "desktop-bridge-shell");

    mkdirSync(join(bridge.home, ".druvo"), { recursive: true });
    writeFileSync(join(bridge.home, ".druvo", "config.json"), JSON.stringify({ clientId: "desktop-e2e-01", deviceName: "E2E box" }));
    assert.deepEqual(await invokeIn(page, "get_device_identity", {}), { ok: true, value: { clientId: "desktop-e2e-01", deviceName: "E2E box" } });
    assert.deepEqual(await invokeIn(page, "config_set", { key: "theme", value: { b: 1, a: 2 } }), { ok: true, value: null });
    assert.deepEqual(await invokeIn(page, "config_get", { key: "theme" }), { ok: true, value: { a: 2, b: 1 } });
    const written = JSON.parse(readFileSync(join(bridge.home, ".druvo", "config.json"), "utf8")) as Record<string, unknown>;
    assert.deepEqual(written.theme, { a: 2, b: 1 });

    assert.deepEqual(await invokeIn(page, "git_stash_and_pull", { path: bridge.home }), {
      ok: false,
      error: "Command git_stash_and_pull not found",
      type: "string",
    });
    assert.deepEqual(await invokeIn(page, "config_get", { key: 1 }), {
      ok: false,
      error: "invalid args `key` for command `config_get`: invalid type: integer `1`, expected a string",
      type: "string",
    });
    const sent = bridge.calls.map((c) => c.cmd).filter((c) => !c.startsWith("plugin:"));
    assert.deepEqual(sent.slice(-5), ["get_device_identity", "config_set", "config_get", "git_stash_and_pull", "config_get"]);
  });

  it("reads the status of a real repository in the home folder", async () => {
    const { page, bridge } = await desktopPage();
    const repo = join(bridge.home, "code", "demo");
    mkdirSync(repo, { recursive: true });
    git(repo, "init", "-q", "-b", "main");
    git(repo, "-c", "user.name=E2E", "-c", "user.email=e2e@northwind.test", "commit", "-q", "--allow-empty", "-m", "first commit");
    writeFileSync(join(repo, "notes.md"), "new\n");
    const status = await invokeIn(page, "git_status", { path: repo });
    assert.equal(status.ok, true, JSON.stringify(status));
    const value = (status as { value: Record<string, unknown> }).value;
    assert.equal(value.branch, "main");
    assert.equal(value.isDirty, true);
    assert.deepEqual(value.untrackedFiles, ["notes.md"]);
    assert.match(String(value.lastCommit), /first commit/);
  });

  it("delivers shell events to the page's listeners until they unlisten", async () => {
    const { page, bridge } = await desktopPage();
    await page.evaluate(async () => {
      const w = window as unknown as {
        got: unknown[];
        stop: () => Promise<void>;
        __DRUVO__: { event: { listen(e: string, f: (m: { payload: unknown }) => void): Promise<() => Promise<void>> } };
      };
      w.got = [];
      w.stop = await w.__DRUVO__.event.listen("scan-progress", (m) => w.got.push(m.payload));
    });
    await bridge.emit(page, "scan-progress", { done: 1 });
    await bridge.emit(page, "other-event", { done: 9 });
    await page.evaluate(() => (window as unknown as { stop: () => Promise<void> }).stop());
    await bridge.emit(page, "scan-progress", { done: 2 });
    assert.deepEqual(await page.evaluate(() => (window as unknown as { got: unknown[] }).got), [{ done: 1 }]);
  });
});
