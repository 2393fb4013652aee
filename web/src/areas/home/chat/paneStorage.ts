// The artifact pane's two keys: whether it is open (persistent) and which
// brief it shows (this tab only).
import { readKey, writeKey } from "./browserStorage";

export const PANE_OPEN_KEY = "druvo-thread-pane-open";
export const PANE_FRAME_KEY = "druvo-thread-active-frame";

/** "1" or absent (also unreadable) is open; "0" or any other value closed. */
export function paneOpenFrom(stored: string | null): boolean {
  return stored === null || stored === "1";
}

export const readPaneOpen = () => paneOpenFrom(readKey("local", PANE_OPEN_KEY));
export const writePaneOpen = (open: boolean) => writeKey("local", PANE_OPEN_KEY, open ? "1" : "0");
export const readPaneFrame = () => readKey("session", PANE_FRAME_KEY) || null;
export const writePaneFrame = (id: string | null) => writeKey("session", PANE_FRAME_KEY, id);
