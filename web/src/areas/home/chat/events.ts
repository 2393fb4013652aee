// Window events between the shell, the chat and the artifact pane.

/** The shell's new thread (sidebar, Cmd/Ctrl+N); no detail. */
export const NEW_THREAD_EVENT = "druvo:new-thread";
/** An answer created a brief: detail {frameId}. */
export const FRAME_CREATED_EVENT = "druvo:frame-created";

export function announceFrame(frameId: string): void {
  window.dispatchEvent(new CustomEvent(FRAME_CREATED_EVENT, { detail: { frameId } }));
}

/** The brief id of a "druvo:frame-created" event, if it carries one. */
export function frameIdOf(event: Event): string | undefined {
  const detail = (event as CustomEvent<unknown>).detail;
  const id = detail !== null && typeof detail === "object" ? (detail as { frameId?: unknown }).frameId : undefined;
  return typeof id === "string" && id !== "" ? id : undefined;
}
