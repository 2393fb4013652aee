import type { Page } from "playwright-core";

/** Milliseconds of one keystroke (the digit n % 10) into the text area `selector`, until the next frame. */
export function keystroke(page: Page, selector: string, n: number): Promise<number> {
  return page.evaluate(
    async ([selector, n]) => {
      const field = document.querySelector<HTMLTextAreaElement>(selector)!;
      const set = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!.set!;
      const t0 = performance.now();
      set.call(field, `${field.value}${n % 10}`);
      field.dispatchEvent(new InputEvent("input", { bubbles: true, data: String(n % 10), inputType: "insertText" }));
      await new Promise((r) => requestAnimationFrame(r));
      const t = performance.now() - t0;
      if (!field.value.endsWith(String(n % 10))) throw new Error("the keystroke did not land");
      return t;
    },
    [selector, n] as const,
  );
}
