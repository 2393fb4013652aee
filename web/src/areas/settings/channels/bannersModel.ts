// This device's banner switches, kept in the browser's storage under
// "druvo.desktopNotifPrefs": the switches, what each shows and the record a
// change writes.
import { isBannerKindEnabled, NOTIF_PREFS_KEY, type DesktopNotifPrefs } from "../../../frame/desktop";

export const desktopBannerKinds: ReadonlyArray<{ kind: string; label: string; hint: string }> = [
  { kind: "approval", label: "Approvals", hint: "Plans + write actions waiting for your OK" },
  { kind: "question", label: "Agent questions", hint: "Interactive-mode QUESTION blocks" },
  { kind: "cli_auth", label: "CLI logout", hint: "Claude / Codex / Gemini needs re-login" },
  { kind: "agent_paused", label: "Always-on agent paused", hint: "Auto-pause after consecutive failures" },
  { kind: "task_complete", label: "Task complete", hint: "Every task that finishes — can be noisy" },
  { kind: "task_failed", label: "Task failed", hint: "Unrecoverable errors" },
  { kind: "iteration", label: "Mission iterations", hint: "Round N/M boundaries inside continuous missions" },
  { kind: "mention", label: "Channel mentions", hint: "Slack / Telegram / WhatsApp threads routed to you" },
];

/** What a switch shows: the stored value, else the kind's default, by the banner watcher's own rule. */
export const bannerShown = (kind: string, prefs: DesktopNotifPrefs) => isBannerKindEnabled(kind, prefs);

/** The record with one switch set: only the touched kinds, booleans only. */
export function withBanner(prefs: DesktopNotifPrefs, kind: string, on: boolean): Record<string, boolean> {
  const next: Record<string, boolean> = {};
  for (const [key, value] of Object.entries(prefs)) if (typeof value === "boolean") next[key] = value;
  next[kind] = on;
  return next;
}

/** Stores the whole record as compact JSON; a storage failure is ignored. */
export function storeBannerPrefs(prefs: Record<string, boolean>): void {
  try {
    window.localStorage.setItem(NOTIF_PREFS_KEY, JSON.stringify(prefs));
  } catch {
    // Private mode or a full store: the switches still show the change for this showing.
  }
}
