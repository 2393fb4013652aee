import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import type { Harness } from "./harness";

// Where a typed secret must not turn up once the service has refused a save
// whose message repeats it: the console, the toasts, the page's text and the
// arguments of any call other than the refused save itself.

/** Every console line and uncaught error of the page from now on, as text. */
export function recordConsole(page: Page): string[] {
  const lines: string[] = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push(error.stack ?? String(error)));
  return lines;
}

/**
 * Asserts that `secret` shows nowhere but in the refused call of `refused`
 * ("settings:updateGitConfig"), and that the client's console line for that
 * failure was written (so the console was heard at all).
 */
export async function assertSecretKept(h: Harness, page: Page, lines: readonly string[], refused: string, secret: string): Promise<void> {
  const failureLine = `(${refused})] `;
  for (let i = 0; i < 50 && !lines.some((l) => l.includes(failureLine)); i++) await new Promise((r) => setTimeout(r, 100));
  assert.ok(
    lines.some((l) => l.includes(failureLine)),
    `the console has the line of the refused ${refused}`,
  );

  const toasts = await page.locator("[data-sonner-toast]").allTextContents();
  const pageText = await page.locator("body").innerText();
  const calls = await h.calls();
  const saves = calls.filter((c) => c.path === refused);
  assert.equal(saves.length, 1, `${refused} was sent once`);
  assert.ok(JSON.stringify(saves[0]!.args).includes(secret), "the refused save carried the typed secret");
  const seen = [
    ...lines.filter((l) => l.includes(secret)).map((l) => `console: ${l}`),
    ...toasts.filter((t) => t.includes(secret)).map((t) => `toast: ${t}`),
    ...(pageText.includes(secret) ? ["the page's text"] : []),
    ...calls.filter((c) => c !== saves[0] && JSON.stringify(c.args).includes(secret)).map((c) => `call: ${c.path}`),
  ];
  assert.deepEqual(seen, [], "the typed secret shows nowhere else");
}
