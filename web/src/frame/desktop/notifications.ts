// Operating-system banners: through the desktop shell's notification
// service, else the browser's Web Notifications.
import { isDesktop } from "./detect";
import { serviceInvoke } from "./shellServices";

export type BannerKind = "approval" | "question" | "cli_auth" | "agent_paused" | "task_complete" | "task_failed" | "mention" | "iteration" | "info";

export interface DesktopNotification {
  title: string;
  body: string;
  kind?: BannerKind;
  taskId?: string;
  href?: string;
  sound?: unknown;
}

export type DesktopNotifPrefs = Partial<Record<string, unknown>>;

export const NOTIF_PREFS_KEY = "druvo.desktopNotifPrefs";

const ON_BY_DEFAULT = new Set(["approval", "question", "cli_auth", "agent_paused"]);
const OFF_BY_DEFAULT = new Set(["task_complete", "task_failed", "mention", "iteration", "info"]);

export function isBannerKindEnabled(kind: string, prefs: DesktopNotifPrefs): boolean {
  if (ON_BY_DEFAULT.has(kind)) return prefs[kind] !== false;
  if (OFF_BY_DEFAULT.has(kind)) return prefs[kind] === true;
  return false;
}

export function readDesktopNotifPrefs(): DesktopNotifPrefs {
  try {
    const text = window.localStorage.getItem(NOTIF_PREFS_KEY);
    if (!text) return {};
    const parsed: unknown = JSON.parse(text);
    return parsed !== null && typeof parsed === "object" && !Array.isArray(parsed) ? (parsed as DesktopNotifPrefs) : {};
  } catch {
    return {};
  }
}

type Platform = "desktop" | "web" | "none";
let platform: Platform | null = null;

function notificationPlatform(): Platform {
  if (platform === null) {
    if (typeof window === "undefined") platform = "none";
    else if (isDesktop()) platform = "desktop";
    else if ("Notification" in window) platform = "web";
    else platform = "none";
  }
  return platform;
}

/** Forgets the cached platform; for tests that change the page's objects. */
export function resetNotificationPlatformForTests(): void {
  platform = null;
}

export async function ensureNotificationPermission(): Promise<boolean> {
  const p = notificationPlatform();
  if (p === "none") return false;
  if (p === "desktop") {
    try {
      const pagePermission = "Notification" in window ? window.Notification.permission : "default";
      let granted: boolean;
      if (pagePermission === "granted" || pagePermission === "denied") granted = pagePermission === "granted";
      else granted = (await serviceInvoke("notification", "is_permission_granted")) === true;
      if (granted) return true;
      const answer = "Notification" in window ? await window.Notification.requestPermission() : await serviceInvoke("notification", "request_permission");
      return answer === "granted";
    } catch (error) {
      console.warn("Desktop notification permission check failed:", error);
      return false;
    }
  }
  const current = window.Notification.permission;
  if (current === "granted") return true;
  if (current === "denied") return false;
  try {
    return (await window.Notification.requestPermission()) === "granted";
  } catch {
    return false;
  }
}

/** The route a click on a banner opens, without its leading "#". */
export function bannerTarget(n: DesktopNotification): string | null {
  const target = n.href ?? (n.taskId ? `#task/${n.taskId}` : null);
  if (!target) return null;
  return target.startsWith("#") ? target.slice(1) : target;
}

export async function sendDesktopNotification(n: DesktopNotification): Promise<boolean> {
  const p = notificationPlatform();
  window.dispatchEvent(new CustomEvent("druvo:notification", { detail: n }));
  if (p === "none" || !(await ensureNotificationPermission())) return false;
  if (p === "desktop") {
    try {
      await serviceInvoke("notification", "notify", { options: { title: n.title, body: n.body, sound: n.sound } });
      return true;
    } catch (error) {
      console.warn("Desktop notification failed:", error);
      return false;
    }
  }
  try {
    const banner = new window.Notification(n.title, { body: n.body, icon: "/favicon.png", tag: n.kind ?? "info" });
    banner.onclick = () => {
      window.focus();
      const target = bannerTarget(n);
      if (target) window.location.hash = target;
      banner.close();
    };
    return true;
  } catch (error) {
    console.warn("Web Notification fallback failed:", error);
    return false;
  }
}

export function sendTestBanner(): Promise<boolean> {
  return sendDesktopNotification({
    title: "Druvo notifications enabled",
    body: "You'll get OS banners for approvals, agent questions, and task results.",
    kind: "info",
  });
}
