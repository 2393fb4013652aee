// Hand-over keys in the browser's per-tab storage. Failures are ignored: the
// tab switch happens all the same.

export const ACTIVE_TASK_KEY = "quorvex-active-task-id";
export const CHAT_ACTIVE_KEY = "quorvex-chat-active-id";
export const CHAT_MESSAGES_KEY = "quorvex-chat-msgs";
export const ACTIVE_BRIEF_KEY = "quorvex-active-brief-id";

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

/** Hands a brief over to the briefs page, which opens it when next shown. */
export function handOverBrief(briefId: string): void {
  try {
    window.sessionStorage.setItem(ACTIVE_BRIEF_KEY, String(briefId));
  } catch {
    // ignored
  }
}
