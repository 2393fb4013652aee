import { toast } from "sonner";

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

/** The share sheet when the browser has one; copying when it is refused or missing. */
export async function shareCurrentLink(): Promise<void> {
  const url = window.location.href;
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
