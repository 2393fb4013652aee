// Background update checks that install a found package at once and report
// through toasts. Desktop only; renders nothing.
import { useEffect } from "react";
import { toast } from "sonner";
import { isDesktop } from "./detect";
import { checkForUpdate, installUpdate, openInstallerDownload, relaunchApp } from "./updates";

const FIRST_CHECK_MS = 8_000;
const CHECK_EVERY_MS = 1_800_000;

export function useUpdateToasts(): void {
  useEffect(() => {
    if (!isDesktop()) return;
    let cancelled = false;
    let started = false;

    const run = async () => {
      if (started) return;
      try {
        const result = await checkForUpdate();
        if (cancelled || !result.available) return;
        const version = result.available;
        const id = `update-${version}`;
        if (!result.update) {
          toast(`Druvo ${version} available`, {
            id,
            duration: 30_000,
            description: `You have ${result.current}. Download the installer to update.`,
            action: { label: "Download", onClick: openInstallerDownload },
          });
          return;
        }
        started = true;
        toast(`Druvo ${version} is downloading…`, {
          id,
          duration: Infinity,
          description: `Current: ${result.current}. Restart required after install.`,
        });
        await installUpdate(result.update, (percent) => {
          if (cancelled) return;
          toast(percent === null ? `Druvo ${version} downloading…` : `Druvo ${version} — ${percent}%`, {
            id,
            duration: Infinity,
            description: "Installing native update in the background.",
          });
        });
        if (cancelled) return;
        toast(`Druvo ${version} ready — restart required`, {
          id,
          duration: Infinity,
          description: "The running app is still the old version until you restart. Quit alone may not apply if the install just finished — use Restart.",
          action: {
            label: "Restart now",
            onClick: () => {
              relaunchApp().catch(() => toast.error("Couldn't restart. Quit Druvo fully (Cmd+Q) and reopen to finish.", { id }));
            },
          },
        });
      } catch {
        started = false;
      }
    };

    const first = setTimeout(() => void run(), FIRST_CHECK_MS);
    const every = setInterval(() => void run(), CHECK_EVERY_MS);
    return () => {
      cancelled = true;
      clearTimeout(first);
      clearInterval(every);
    };
  }, []);
}

export function UpdateToasts() {
  useUpdateToasts();
  return null;
}
