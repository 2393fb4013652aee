import type { Page } from "playwright-core";

// The design system asks its confirmations in a dialog of its own. A test
// that goes through one lets the page answer it as it opens: OK, or the next
// of the queued answers. The questions asked are kept in the page, so a test
// checks them as it checked the platform's box before.

function watch(queued: boolean[]): void {
  const w = window as unknown as { __confirmations?: string[] };
  const asked: string[] = (w.__confirmations = []);
  const seen = new WeakSet<Element>();
  const answer = () => {
    const dialog = document.querySelector('[data-testid="confirm-dialog"]');
    if (!dialog || seen.has(dialog)) return;
    seen.add(dialog);
    asked.push(dialog.querySelector(".druvo-confirm-text")?.textContent ?? "");
    const yes = queued.length > 0 ? queued.shift() : true;
    [...dialog.querySelectorAll("button")].find((b) => b.textContent === (yes ? "OK" : "Cancel"))?.click();
  };
  new MutationObserver(answer).observe(document.documentElement, { childList: true, subtree: true });
}

/** Answers every confirmation from now on (also after a reload); gives back a reader of the questions asked so far. */
export async function answerConfirmations(page: Page, answers: boolean[] = []): Promise<() => Promise<string[]>> {
  await page.addInitScript(watch, answers);
  await page.evaluate(watch, answers);
  return () => page.evaluate(() => (window as unknown as { __confirmations?: string[] }).__confirmations ?? []);
}
