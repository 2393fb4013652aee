import { toast } from "sonner";
import { publicAppUrl } from "../desktop";

function copyWithHiddenField(text: string): void {
  const field = document.createElement("textarea");
  field.value = text;
  field.setAttribute("readonly", "");
  field.style.position = "fixed";
  field.style.opacity = "0";
  document.body.appendChild(field);
  try {
    field.select();
    if (!document.execCommand("copy")) throw new Error("copy refused");
  } finally {
    field.remove();
  }
}

/** Copies the address; without a usable clipboard through a hidden field and the copy command. */
export async function copyLink(url: string): Promise<void> {
  try {
    try {
      if (!navigator.clipboard?.writeText) throw new Error("no clipboard");
      await navigator.clipboard.writeText(url);
    } catch {
      copyWithHiddenField(url);
    }
    toast.success("Link copied to clipboard");
  } catch {
    toast.error("Couldn't copy the link — copy it from the address bar.");
  }
}

/**
 * The current screen's address for others: the share sheet when the browser
 * has one, copying when it is refused or missing. Inside the desktop window
 * the address is on the hosted web app; a build without one shares nothing.
 */
export async function shareCurrentLink(): Promise<void> {
  const { pathname, search, hash } = window.location;
  const url = publicAppUrl(`${pathname}${search}${hash}`);
  if (url === null) {
    toast.error("This build has no web address to share.");
    return;
  }
  if (typeof navigator.share === "function") {
    try {
      await navigator.share({ title: document.title, url });
      return;
    } catch {
      // refused or failed: copy instead
    }
  }
  await copyLink(url);
}
