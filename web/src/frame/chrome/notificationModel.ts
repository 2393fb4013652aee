import type { NotificationRecord } from "../backend";

export const notificationTypeIcons: Readonly<Record<string, string>> = {
  task_assigned: "📋",
  task_completed: "✅",
  mention: "📣",
  pr_approved: "✅",
  pr_rejected: "❌",
  approval_needed: "🔔",
  review_request: "👀",
  message: "💬",
  system: "⚙️",
};

export function notificationIcon(type: string | undefined): string {
  const key = type ?? "message";
  return Object.prototype.hasOwnProperty.call(notificationTypeIcons, key) ? notificationTypeIcons[key] : "🔔";
}

export const NOTIFICATION_LIST_LIMIT = 20;

export function unreadCount(records: readonly NotificationRecord[]): number {
  return records.filter((n) => !n.read).length;
}

export function badgeText(unread: number): string {
  return unread > 9 ? "9+" : String(unread);
}
