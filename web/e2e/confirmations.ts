import type { Page } from "playwright-core";

// The design system asks its confirmations in a dialog of its own. A test
// that goes through one lets the page answer it as it opens: OK, or the next
// of the queued answers. The questions asked are kept in the page, so a test
// checks them as it checked the platform's box before.

// Plain script text: the test runner's compiler adds helpers to functions
// that the page does not have.
function watchScript(queued: boolean[]): string {
  return `(() => {
    const queued = ${JSON.stringify(queued)};
    const asked = (window.__confirmations = []);
    const seen = new WeakSet();
    new MutationObserver(() => {
      const dialog = document.querySelector('[data-testid="confirm-dialog"]');
      if (!dialog || seen.has(dialog)) return;
      seen.add(dialog);
      asked.push(dialog.querySelector(".druvo-confirm-text")?.textContent ?? "");
      const yes = queued.length > 0 ? queued.shift() : true;
      [...dialog.querySelectorAll("button")].find((b) => b.textContent === (yes ? "OK" : "Cancel"))?.click();
    }).observe(document, { childList: true, subtree: true });
  })();`;
}

/** Answers every confirmation from now on (also after a reload); gives back a reader of the questions asked so far. */
export async function answerConfirmations(page: Page, answers: boolean[] = []): Promise<() => Promise<string[]>> {
  await page.addInitScript({ content: watchScript(answers) });
  await page.evaluate(watchScript(answers));
  return () => page.evaluate(() => (window as unknown as { __confirmations?: string[] }).__confirmations ?? []);
}
