// Hand-over keys in the browser's per-tab storage. Failures are ignored: the
// tab switch happens all the same.

export const ACTIVE_TASK_KEY = "quorvex-active-task-id";
export const CHAT_ACTIVE_KEY = "quorvex-chat-active-id";
export const CHAT_MESSAGES_KEY = "quorvex-chat-msgs";

export function handOverTask(taskId: string): void {
  try {
    window.sessionStorage.setItem(ACTIVE_TASK_KEY, String(taskId));
  } catch {
    // ignored
  }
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

/** The task handed over to the board, read and removed; none when there is none or storage fails. */
export function takeHandedOverTask(): string | null {
  try {
    const id = window.sessionStorage.getItem(ACTIVE_TASK_KEY);
    window.sessionStorage.removeItem(ACTIVE_TASK_KEY);
    return id;
  } catch {
    return null;
  }
}

// A brief to open on the briefs page: written by the pages that link to a
// brief, read and removed by the briefs page.
export const ACTIVE_BRIEF_KEY = "quorvex-active-brief-id";

export function handOverBrief(briefId: string): void {
  try {
    window.sessionStorage.setItem(ACTIVE_BRIEF_KEY, String(briefId));
  } catch {
    // ignored
  }
}

/** The brief handed over to the briefs page, read and removed; none when there is none or storage fails. */
export function takeHandedOverBrief(): string | null {
  try {
    const id = window.sessionStorage.getItem(ACTIVE_BRIEF_KEY);
    if (id !== null) window.sessionStorage.removeItem(ACTIVE_BRIEF_KEY);
    return id;
  } catch {
    return null;
  }
}

// A prompt to start the Ask-AI chat's composer with: written by a page that
// hands the user over to the chat (the briefs page's "Generate with AI"),
// read and removed by the chat when it mounts.
export const CHAT_PROMPT_KEY = "druvo-chat-prompt";

export function handOverPrompt(text: string): void {
  try {
    window.sessionStorage.setItem(CHAT_PROMPT_KEY, text);
  } catch {
    // ignored
  }
}

/** The prompt handed over to the chat, read and removed; none when there is none or storage fails. */
export function takeHandedOverPrompt(): string | null {
  try {
    const text = window.sessionStorage.getItem(CHAT_PROMPT_KEY);
    if (text !== null) window.sessionStorage.removeItem(CHAT_PROMPT_KEY);
    return text;
  } catch {
    return null;
  }
}
