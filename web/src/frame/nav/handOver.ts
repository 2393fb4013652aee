// Hand-over keys in the browser's per-tab storage: a page writes one and
// switches tabs, the page it hands over to reads and removes it when it
// mounts. Failures are ignored: the tab switch happens all the same.

export const ACTIVE_TASK_KEY = "quorvex-active-task-id";
export const CHAT_ACTIVE_KEY = "quorvex-chat-active-id";
export const CHAT_MESSAGES_KEY = "quorvex-chat-msgs";
// A brief to open on the briefs page: written by the pages that link to a brief.
export const ACTIVE_BRIEF_KEY = "quorvex-active-brief-id";
// A prompt to start the Ask-AI chat's composer with: written by a page that
// hands the user over to the chat (the briefs page's "Generate with AI").
export const CHAT_PROMPT_KEY = "druvo-chat-prompt";

function handOver(key: string, value: string): void {
  try {
    window.sessionStorage.setItem(key, value);
  } catch {
    // ignored
  }
}

/** The value handed over under `key`, read and removed; none when there is none or storage fails. */
function takeHandedOver(key: string): string | null {
  try {
    const value = window.sessionStorage.getItem(key);
    if (value !== null) window.sessionStorage.removeItem(key);
    return value;
  } catch {
    return null;
  }
}

export function handOverTask(taskId: string): void {
  handOver(ACTIVE_TASK_KEY, String(taskId));
}

/** The task handed over to the board, read and removed; none when there is none or storage fails. */
export function takeHandedOverTask(): string | null {
  return takeHandedOver(ACTIVE_TASK_KEY);
}

export function handOverBrief(briefId: string): void {
  handOver(ACTIVE_BRIEF_KEY, String(briefId));
}

/** The brief handed over to the briefs page, read and removed; none when there is none or storage fails. */
export function takeHandedOverBrief(): string | null {
  return takeHandedOver(ACTIVE_BRIEF_KEY);
}

export function handOverPrompt(text: string): void {
  handOver(CHAT_PROMPT_KEY, text);
}

/** The prompt handed over to the chat, read and removed; none when there is none or storage fails. */
export function takeHandedOverPrompt(): string | null {
  return takeHandedOver(CHAT_PROMPT_KEY);
}

export function forgetChatThread(): void {
  for (const key of [CHAT_ACTIVE_KEY, CHAT_MESSAGES_KEY]) {
    try {
      window.sessionStorage.removeItem(key);
    } catch {
      // ignored
    }
  }
}
