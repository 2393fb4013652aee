// Pages built from agent output never run in the application's origin: they
// stand in an inline frame sandboxed without "allow-same-origin" (an opaque
// origin: no storage, no cookies, no sign-in of the application), without
// popups, forms or top navigation. A new tab shows a wrapper page that holds
// the same sandboxed frame; the wrapper itself carries no script.

/** "allow-scripts" for an assembled page, nothing for a converted document. */
export const sandboxFor = (runsScripts: boolean) => (runsScripts ? "allow-scripts" : "");

const escapeAttribute = (s: string) => s.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

/** The wrapper page of a new tab: the page in a sandboxed frame filling the window, nothing else. */
export function sandboxWrapper(html: string, title: string, runsScripts: boolean): string {
  return [
    "<!DOCTYPE html>",
    '<html><head><meta charset="utf-8">',
    `<title>${escapeAttribute(title)}</title>`,
    "</head>",
    '<body style="margin:0;height:100vh;overflow:hidden">',
    `<iframe title="preview" sandbox="${sandboxFor(runsScripts)}" referrerpolicy="no-referrer" style="border:0;width:100%;height:100%;display:block" srcdoc="${escapeAttribute(html)}"></iframe>`,
    "</body></html>",
  ].join("");
}

/**
 * Opens the page in a new tab inside its wrapper; the wrapper's temporary
 * address is released after `releaseMs`. False when no tab opened (the
 * desktop window opens none).
 */
export function openSandboxedPage(html: string, title: string, runsScripts: boolean, releaseMs: number): boolean {
  const url = URL.createObjectURL(new Blob([sandboxWrapper(html, title, runsScripts)], { type: "text/html" }));
  setTimeout(() => URL.revokeObjectURL(url), releaseMs);
  const tab = window.open(url, "_blank");
  if (!tab) return false;
  tab.opener = null;
  return true;
}
