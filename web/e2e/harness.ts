import { mkdtempSync, mkdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Browser, type BrowserContext } from "playwright-core";
import { buildUi } from "../dev-backend/src/buildUi";
import { startDevBackend, type DevBackend } from "../dev-backend/src/server";
import { serveStatic, type StaticServer } from "../dev-backend/src/staticServer";

// Everything a browser test needs, started inside the test run on
// ephemeral localhost ports: the dev back end, the user interface built
// against it and served statically, and Debian's Chromium.

export const CHROMIUM = process.env.DRUVO_CHROMIUM ?? "/usr/bin/chromium";
export const artifactsDir = fileURLToPath(new URL("../../artifacts/", import.meta.url));

export interface Harness {
  dev: DevBackend;
  ui: StaticServer;
  browser: Browser;
  /** A fresh browser context (its own storage) for one test. */
  context(): Promise<BrowserContext>;
  control(path: string, body?: unknown): Promise<Response>;
  close(): Promise<void>;
}

export async function startHarness(): Promise<Harness> {
  const work = mkdtempSync(join(tmpdir(), "druvo-e2e-"));
  const dev = await startDevBackend();
  const outDir = join(work, "ui");
  await buildUi(dev.url, outDir);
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
  const contexts: BrowserContext[] = [];
  return {
    dev,
    ui,
    browser,
    async context() {
      const ctx = await browser.newContext({ baseURL: ui.url, viewport: { width: 1280, height: 800 } });
      contexts.push(ctx);
      return ctx;
    },
    control(path, body) {
      return fetch(`${dev.url}/__control/${path}`, body === undefined ? {} : { method: "POST", body: JSON.stringify(body) });
    },
    async close() {
      await Promise.all(contexts.map((c) => c.close().catch(() => undefined)));
      await browser.close();
      await ui.close();
      await dev.stop();
      rmSync(work, { recursive: true, force: true });
    },
  };
}

/** The sign-in add-on's storage key suffix for a base URL. */
export const tokenNamespace = (url: string) => url.replace(/[^a-zA-Z0-9]/g, "");
