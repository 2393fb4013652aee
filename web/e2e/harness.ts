import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, afterEach, before } from "node:test";
import { chromium, type Browser, type BrowserContext, type Locator, type Page, type PageScreenshotOptions } from "playwright-core";
import { SEED_PASSWORD } from "../dev-backend/src/seed";
import { startDevBackend, type DevBackend } from "../dev-backend/src/server";
import { serveStatic, type StaticServer } from "../dev-backend/src/staticServer";
import { placeholderBuild, pointBuildAt } from "./builtUi";
import { druvoInvokePath, installDesktopBridge, NO_DRUVO_INVOKE, type DesktopBridge } from "./desktopBridge";

// Everything a browser test file needs, started inside its own process on
// ephemeral localhost ports: its own dev back end (so files running side by
// side never share state), the user interface pointed at it and served
// statically, and Debian's Chromium. The interface is built once per run
// (see builtUi.ts); a file run on its own builds it itself.

export { SEED_PASSWORD };
export { druvoInvokePath, NO_DRUVO_INVOKE, type DesktopBridge } from "./desktopBridge";

export const CHROMIUM = process.env.DRUVO_CHROMIUM ?? "/usr/bin/chromium";
export const artifactsDir = fileURLToPath(new URL("../../artifacts/", import.meta.url));

/** The seeded people of "Northwind Labs", by first name. */
/** The sidebar's entries of an owner, top to bottom: the item's name and the tab it opens. */
export const sidebarEntries: ReadonlyArray<readonly [item: string, tab: string]> = [
  ["overview", "overview"],
  ["ask", "chat"],
  ["briefs", "briefs"],
  ["search", "search"],
  ["tasks", "dashboard"],
  ["workrooms", "workrooms"],
  ["agents", "agents"],
  ["fleet", "swarm"],
  ["projects", "projects"],
  ["automations", "automations"],
  ["campaigns", "campaigns"],
  ["approvals", "approvals"],
  ["improve", "improvements"],
  ["costs", "costs"],
  ["roi", "roi"],
  ["knowledge", "knowledge"],
  ["devices", "devices"],
  ["skills", "skills"],
  ["integrations", "integrations"],
  ["support", "support"],
  ["settings", "settings"],
  ["team", "team"],
  ["admin", "admin"],
  ["platform", "platform"],
];

export const people = {
  olivia: "olivia@northwind.test", // owner, super admin
  adam: "adam@northwind.test", // admin
  mia: "mia@northwind.test", // member
  victor: "victor@northwind.test", // viewer
} as const;
export type Person = keyof typeof people;

/** One call as the dev back end recorded it (queries once, when subscribed). */
export interface RecordedCall {
  kind: string;
  path: string;
  args: Record<string, unknown>;
  userId: string | null;
  at: number;
}

export interface Harness {
  dev: DevBackend;
  ui: StaticServer;
  browser: Browser;
  /** A fresh browser context (its own storage), closed by reset() and close(). */
  context(): Promise<BrowserContext>;
  /** A page in a fresh context. */
  newPage(): Promise<Page>;
  /**
   * A fresh context whose pages see the desktop shell's bridge objects, the
   * native commands running in `druvo-invoke` with a home folder of its own.
   * Throws NO_DRUVO_INVOKE when the native build is absent (skip on druvoInvokePath()).
   */
  desktopContext(): Promise<{ context: BrowserContext; bridge: DesktopBridge }>;
  /** Signs a seeded person (or any e-mail with the seeded password) in and waits for the shell. */
  signIn(who: Person | string, path?: string): Promise<Page>;
  /**
   * Signs in on a page of a fresh desktop context (see desktopContext).
   * `prepare` runs on the page before it loads (to route the executor's port, say).
   */
  signInDesktop(
    who: Person | string,
    options?: { path?: string; prepare?(page: Page): Promise<unknown> },
  ): Promise<{ page: Page; context: BrowserContext; bridge: DesktopBridge }>;
  /**
   * Asks `probe` every 100 ms until it answers something other than
   * undefined, null or false, and answers that; throws naming `what` when
   * nothing came within `timeoutMs` (15 s: the machine may be loaded).
   */
  until<T>(probe: () => T | Promise<T>, what: string, timeoutMs?: number): Promise<Exclude<T, undefined | null | false>>;
  /** The recorded calls, oldest first; with a prefix, those whose path starts with it. */
  calls(prefix?: string): Promise<RecordedCall[]>;
  /** The arguments of the recorded calls of exactly `path`, oldest first. */
  callsOf(path: string): Promise<Array<Record<string, unknown>>>;
  /** The arguments of call number `count` (from 1) of `path`, once it was made. */
  nthCall(path: string, count?: number): Promise<Record<string, unknown>>;
  /** The arguments of the latest call of `path`, once there is one. */
  lastCall(path: string): Promise<Record<string, unknown>>;
  /** Every record of one table. */
  rows<T = Record<string, unknown>>(table: string): Promise<T[]>;
  /** Inserts records; the subscribed queries run again. */
  seed(table: string, docs: Record<string, unknown>[]): Promise<string[]>;
  /** Changes fields of one row, as a write from elsewhere would. */
  patch(table: string, id: string, fields: Record<string, unknown>): Promise<void>;
  /** The next call of `path` fails with `message` (with `data`: as an application error). */
  failNext(path: string, message: string, data?: unknown): Promise<void>;
  /** Every call of `path` fails with `message`, whichever page runs it, until `clearFailure(path)`. */
  failUntilCleared(path: string, message: string): Promise<void>;
  clearFailure(path: string): Promise<void>;
  /** The sign-in code waiting for an address. */
  emailCode(email: string): Promise<string>;
  /** Closes every page, then seeds the back end afresh and clears the call record. */
  reset(): Promise<void>;
  control(path: string, body?: unknown): Promise<Response>;
  close(): Promise<void>;
  // Scripting an outside service's function: its next answer, or holding its next call.
  /** The next call of `path` answers `value` without running. */
  answerNext(path: string, value: unknown): Promise<void>;
  /** The next mutation or action of `path` waits until `release(path)`. */
  holdNext(path: string): Promise<void>;
  /** Lets the held calls of `path` go on; answers how many were waiting. */
  release(path: string): Promise<number>;
}

export async function startHarness(): Promise<Harness> {
  const work = mkdtempSync(join(tmpdir(), "druvo-e2e-"));
  const built = await placeholderBuild();
  const dev = await startDevBackend();
  const outDir = join(work, "ui");
  pointBuildAt(built.dir, dev.url, outDir);
  built.dispose();
  const ui = await serveStatic(outDir);
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // playwright gives every launch a fresh, temporary user-data-dir.
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  mkdirSync(artifactsDir, { recursive: true });
  let contexts: BrowserContext[] = [];
  let homes = 0;

  const control = (path: string, body?: unknown) =>
    fetch(`${dev.url}/__control/${path}`, body === undefined ? {} : { method: "POST", body: JSON.stringify(body) });
  const answer = async <T>(path: string, body?: unknown): Promise<T> => {
    const res = await control(path, body);
    if (!res.ok) throw new Error(`control route ${path} answered ${res.status}: ${await res.text()}`);
    return (await res.json()) as T;
  };
  const context = async () => {
    const ctx = await browser.newContext({ baseURL: ui.url, viewport: { width: 1280, height: 800 } });
    contexts.push(ctx);
    return ctx;
  };
  const newPage = async () => (await context()).newPage();
  const signInOn = async (page: Page, who: Person | string, path: string) => {
    await page.goto(path);
    await page.getByPlaceholder("Email address").fill(who in people ? people[who as Person] : who);
    await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByTestId("sidebar").waitFor();
    return page;
  };

  const h: Harness = {
    dev,
    ui,
    browser,
    context,
    newPage,
    async desktopContext() {
      const invoke = druvoInvokePath();
      if (invoke === null) throw new Error(NO_DRUVO_INVOKE);
      const ctx = await context();
      const bridge = await installDesktopBridge(ctx, invoke, join(work, `home-${++homes}`));
      return { context: ctx, bridge };
    },
    async signIn(who, path = "/") {
      return signInOn(await newPage(), who, path);
    },
    async signInDesktop(who, options = {}) {
      const { context: ctx, bridge } = await h.desktopContext();
      const page = await ctx.newPage();
      await options.prepare?.(page);
      return { page: await signInOn(page, who, options.path ?? "/"), context: ctx, bridge };
    },
    async until<T>(probe: () => T | Promise<T>, what: string, timeoutMs = 15_000) {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        const value = await probe();
        if (value !== undefined && value !== null && value !== false) return value as Exclude<T, undefined | null | false>;
        if (Date.now() > deadline) throw new Error(`waited ${timeoutMs} ms for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    async calls(prefix = "") {
      return (await answer<RecordedCall[]>("calls")).filter((c) => c.path.startsWith(prefix));
    },
    async callsOf(path) {
      return (await h.calls(path)).filter((c) => c.path === path).map((c) => c.args);
    },
    nthCall(path, count = 1) {
      return h.until(async () => (await h.callsOf(path))[count - 1], `call ${count} of ${path}`);
    },
    lastCall(path) {
      return h.until(async () => (await h.callsOf(path)).at(-1), `a call of ${path}`);
    },
    rows: <T>(table: string) => answer<T[]>(`rows?table=${encodeURIComponent(table)}`),
    async seed(table, docs) {
      return (await answer<{ ids: string[] }>("seed", { table, docs })).ids;
    },
    async patch(table, id, fields) {
      await answer("patch", { table, id, fields });
    },
    async failNext(path, message, data) {
      await answer("fail-next", data === undefined ? { path, message } : { path, message, data });
    },
    async failUntilCleared(path, message) {
      await answer("fail-next", { path, message, untilCleared: true });
    },
    async clearFailure(path) {
      await answer("clear-failure", { path });
    },
    async emailCode(email) {
      return (await answer<{ code: string }>(`email-code?email=${encodeURIComponent(email)}`)).code;
    },
    async reset() {
      // Pages of earlier tests are closed first: their subscriptions would
      // otherwise take a failure planned for the next test.
      const open = contexts;
      contexts = [];
      await Promise.all(open.map((c) => c.close().catch(() => undefined)));
      await answer("reset", {});
    },
    control,
    async close() {
      await Promise.all(contexts.map((c) => c.close().catch(() => undefined)));
      await browser.close();
      await ui.close();
      await dev.stop();
      rmSync(work, { recursive: true, force: true });
    },
    async answerNext(path, value) {
      await answer("answer-next", { path, value });
    },
    async holdNext(path) {
      await answer("hold-next", { path });
    },
    async release(path) {
      return (await answer<{ released: number }>("release", { path })).released;
    },
  };
  return h;
}

/**
 * Starts one harness for the test file: before its first test, reset after
 * each test, closed after the last. Answers the harness; touching it before
 * the file's tests run throws.
 */
export function describeWithHarness(): Harness {
  let started: Harness | undefined;
  before(async () => {
    started = await startHarness();
  });
  afterEach(async () => {
    await started?.reset();
  });
  after(async () => {
    await started?.close();
  });
  return new Proxy({} as Harness, {
    get(_target, key) {
      if (!started) throw new Error("the harness starts before the file's first test");
      return Reflect.get(started, key);
    },
  });
}

/** The first toast holding `text`. */
export function toast(page: Page, text: string): Locator {
  return page.locator("[data-sonner-toast]").filter({ hasText: text }).first();
}

/** Waits for a toast holding `text`. */
export function seeToast(page: Page, text: string): Promise<void> {
  return toast(page, text).waitFor();
}

/** The tab the page area shows, once it shows `tab`. */
export async function shownTab(page: Page, tab: string): Promise<void> {
  await page.locator(`[data-testid="page-area"][data-tab="${tab}"]`).waitFor();
}

/**
 * Goes to a hash route ("settings/agents", "task/<id>") and waits for the
 * tab it shows: `tab`, or the route's first segment.
 */
export async function openTab(page: Page, route: string, tab = route.split(/[/?]/)[0]!): Promise<void> {
  await page.evaluate((hash) => {
    window.location.hash = `#${hash}`;
  }, route);
  await shownTab(page, tab);
}

export const pathOf = (page: Page) => new URL(page.url()).pathname;

/**
 * The element's box once it has stood still for `quietMs` (banners, fonts and
 * late data may still move it after it appears). Only for what needs
 * coordinates, such as the path of a drag: a press goes through the locator,
 * which waits for the element to stand still where it is pressed.
 */
export async function settledBox(locator: Locator, quietMs = 300): Promise<{ x: number; y: number; width: number; height: number }> {
  await locator.waitFor();
  // No function is named inside the page function: the test compiler would
  // wrap it in a helper that the page does not have.
  await locator.evaluate(async (el, quiet) => {
    let last = "";
    let since = performance.now();
    for (;;) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const r = el.getBoundingClientRect();
      const box = `${r.x} ${r.y} ${r.width} ${r.height}`;
      const now = performance.now();
      if (box !== last) [last, since] = [box, now];
      else if (now - since >= quiet) return;
    }
  }, quietMs);
  const box = await locator.boundingBox();
  if (!box) throw new Error("the element went away while its box settled");
  return box;
}

/** Saves a screenshot as artifacts/<name>.png. */
export async function shot(page: Page, name: string, options: Omit<PageScreenshotOptions, "path"> = {}): Promise<void> {
  await page.screenshot({ ...options, path: join(artifactsDir, `${name}.png`) });
}

/** The sign-in add-on's storage key suffix for a base URL. */
export const tokenNamespace = (url: string) => url.replace(/[^a-zA-Z0-9]/g, "");
