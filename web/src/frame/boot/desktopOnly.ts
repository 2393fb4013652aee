// Start-up steps that run only inside the desktop shell, where a stale
// service worker or cache would outlive an update of the embedded assets.

export function clearWebCaches(): void {
  if ("serviceWorker" in navigator && navigator.serviceWorker) {
    void navigator.serviceWorker
      .getRegistrations()
      .then((regs) => regs.forEach((r) => void r.unregister()))
      // Clearing what an old web build left is housekeeping; the app runs without it.
      .catch(() => undefined);
  }
  if (typeof caches !== "undefined") {
    void caches
      .keys()
      .then((keys) => keys.forEach((k) => void caches.delete(k)))
      // Clearing what an old web build left is housekeeping; the app runs without it.
      .catch(() => undefined);
  }
}

/** Command-R (the Meta key with a lower-case "r") reloads; Ctrl+R is left alone. */
export function isReloadKey(e: Pick<KeyboardEvent, "metaKey" | "key">): boolean {
  return e.metaKey && e.key === "r";
}

export function bindReloadKey(reload: () => void = () => window.location.reload()): void {
  document.addEventListener("keydown", (e) => {
    if (isReloadKey(e)) {
      e.preventDefault();
      reload();
    }
  });
}
