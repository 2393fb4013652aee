// Opening an outside address in the system browser (desktop) or a new tab.
import { isBrowserOpenable } from "../design";
import { isDesktop } from "./detect";
import { serviceInvoke } from "./desktopInvoke";
import { shellInternals } from "./shellObjects";

function openInNewTab(url: string): void {
  if (!isBrowserOpenable(url)) throw new Error(`Refusing to open ${url}: only http, https and mailto links open`);
  window.open(url, "_blank", "noopener,noreferrer");
}

export async function openExternalLink(url: string): Promise<void> {
  if (isDesktop() && shellInternals()) {
    await serviceInvoke("shell", "open", { path: url });
    return;
  }
  openInNewTab(url);
}

/** Inside the desktop: the shell's opener, falling back to a new tab; outside: a new tab. */
export async function openWithFallback(url: string): Promise<void> {
  if (shellInternals()) {
    try {
      await serviceInvoke("shell", "open", { path: url });
      return;
    } catch {
      // fall through to the browser
    }
  }
  openInNewTab(url);
}
