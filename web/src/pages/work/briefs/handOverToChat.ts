// Handing a starter prompt to the Ask-AI composer, which the briefs page finds
// by its placeholder. The text is put in as if typed, so the composer's own
// state (a controlled field) takes it.
export const COMPOSER_PLACEHOLDER = "Ask anything...";
export const STARTER_PROMPT = "Create a dashboard about ";
export const COMPOSER_DELAY_MS = 200;

/** Puts `text` into the composer and focuses it; false when there is no composer. */
export function fillComposer(text: string, doc: Document = document): boolean {
  const field = doc.querySelector<HTMLTextAreaElement>(`textarea[placeholder="${COMPOSER_PLACEHOLDER}"]`);
  if (!field) return false;
  const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")?.set;
  if (setValue) setValue.call(field, text);
  else field.value = text;
  field.dispatchEvent(new Event("input", { bubbles: true }));
  field.focus();
  return true;
}

/** How long the chat may take to show its composer (its code loads on first use), and how often it is looked for. */
export const COMPOSER_WAIT_MS = 3000;
export const COMPOSER_RETRY_MS = 100;

/**
 * Switches to the chat and, a moment later, fills its composer; a chat that
 * is still loading is looked for again for a while, so that a slow first
 * load does not lose the hand-over. The timers are not tied to the briefs
 * page, which the switch unmounts.
 */
export function generateWithAi(win: Window = window): void {
  win.location.hash = "chat";
  const look = (triesLeft: number) => {
    if (!fillComposer(STARTER_PROMPT, win.document) && triesLeft > 0) win.setTimeout(() => look(triesLeft - 1), COMPOSER_RETRY_MS);
  };
  win.setTimeout(() => look(Math.floor((COMPOSER_WAIT_MS - COMPOSER_DELAY_MS) / COMPOSER_RETRY_MS)), COMPOSER_DELAY_MS);
}
