// Pages built from agent output, as the desktop shell shows them: each on an
// origin of its own, sandboxed without "allow-same-origin", served only to
// the frame or page window it was made for.
import { desktopListen } from "./desktopInvoke";
import { shellEvent, type IsolatedPageStatus } from "./nativeContract";
import { serviceInvoke } from "./shellServices";

export interface IsolatedPage {
  html: string;
  title: string;
  /** An assembled page may run its scripts; a converted document runs nothing. */
  runsScripts: boolean;
}

const pageArgs = ({ html, title, runsScripts }: IsolatedPage) => ({ html, title, scripts: runsScripts });

/** Keeps the page in the shell for this window's frames; resolves with its address, rejects with the shell's text. */
export async function createIsolatedPage(page: IsolatedPage): Promise<string> {
  const reply = await serviceInvoke("isolated_page", "create", pageArgs(page));
  if (typeof reply?.url !== "string") throw new Error("The desktop shell gave no address for the page");
  return reply.url;
}

/** Frees a page made by `createIsolatedPage`; an unknown address is ignored. */
export async function releaseIsolatedPage(url: string): Promise<void> {
  await serviceInvoke("isolated_page", "release", { url });
}

/** Shows the page in a window of its own, which frees the page when it closes; rejects with the shell's text. */
export async function openIsolatedPageWindow(page: IsolatedPage): Promise<void> {
  await serviceInvoke("isolated_page", "open_window", pageArgs(page));
}

/** Where this window's page keeps the frame of a page made by `createIsolatedPage`, in CSS pixels of the window. */
export interface FramePlace {
  x: number;
  y: number;
  width: number;
  height: number;
  /** False while the frame is out of sight or something of the window lies over it. */
  visible: boolean;
}

/**
 * The id of the element that keeps the frame's place: the name of the page's
 * view in the shell ("isolated-frame-" and the address's host, the page's
 * id), which looks the place up by it to tie the page's document under it
 * for screen readers.
 */
export function isolatedPagePlaceId(url: string): string {
  const host = url.slice(url.indexOf("://") + 3).split(/[/?#]/)[0];
  return `isolated-frame-${host}`;
}

/** The shell lays the page's own view over the frame's place; rejects with the shell's text. */
export async function placeIsolatedPage(url: string, place: FramePlace): Promise<void> {
  await serviceInvoke("isolated_page", "place", { url, ...place });
}

/**
 * Moves the keyboard focus into the page laid over a frame, onto its first
 * control (its last when `back`); resolves false while the page is not shown.
 */
export async function focusIsolatedPage(url: string, back: boolean): Promise<boolean> {
  return (await serviceInvoke("isolated_page", "focus", { url, back })) === true;
}

/** Calls `handler` when Tab (`back`: Shift+Tab) leaves the page `url` laid over a frame; answers the function that stops it. */
export function onIsolatedPageFocusLeft(handler: (left: { url: string; back: boolean }) => void): Promise<() => void> {
  return desktopListen(shellEvent.isolatedPageFocusLeft, handler);
}

/** Ends a page that does not respond. */
export async function stopIsolatedPage(url: string): Promise<void> {
  await serviceInvoke("isolated_page", "stop", { url });
}

export type { IsolatedPageStatus } from "./nativeContract";

/** Calls `handler` with each change of the state of this window's pages; answers the function that stops it. */
export function onIsolatedPageState(handler: (state: IsolatedPageStatus) => void): Promise<() => void> {
  return desktopListen(shellEvent.isolatedPageState, handler);
}
