import type { Approval, Device, Task } from "../../frame/backend";

export interface NeedsYouItem {
  kind: "approval" | "question" | "device_offline";
  id: string;
  title: string;
  subtitle: string;
  href: "approvals" | "dashboard" | "devices";
}

export const NEEDS_YOU_LIMIT = 12;

function present(text: string | undefined | null): text is string {
  return typeof text === "string" && text !== "";
}

function deviceItem(devices: readonly Device[]): NeedsYouItem | null {
  const preferred = devices.find((d) => d.isPreferred);
  if (preferred && !preferred.connected) {
    const name = [preferred.label, preferred.clientId].find(present) ?? "Preferred Mac";
    return {
      kind: "device_offline",
      id: [preferred.clientId, preferred.id].find(present) ?? "preferred",
      title: `${name} is offline`,
      subtitle: "Unattended tasks will wait until this machine is back",
      href: "devices",
    };
  }
  if (devices.length > 0 && !devices.some((d) => d.connected)) {
    return {
      kind: "device_offline",
      id: "all-offline",
      title: "No Mac online",
      subtitle: "Open Druvo desktop on a linked computer to run agents",
      href: "devices",
    };
  }
  return null;
}

/** What waits for the user, for the fleet floor: approvals, questions, then a device item; at most 12. */
export function buildNeedsYouItems(approvals: readonly Approval[] | undefined, tasks: readonly Task[] | undefined, devices: unknown): NeedsYouItem[] {
  const items: NeedsYouItem[] = [];
  for (const a of approvals ?? []) {
    items.push({
      kind: "approval",
      id: String(a._id),
      // Absent, not empty, falls back: an empty title or priority stays as sent.
      title: a.title ?? "Approval needed",
      subtitle: a.priority != null ? `${a.priority} priority` : (a.type ?? ""),
      href: "approvals",
    });
  }
  for (const t of tasks ?? []) {
    if (t.hasPendingQuestion !== true) continue;
    items.push({
      kind: "question",
      id: String(t._id),
      title: present(t.title) ? t.title : "Agent question",
      subtitle: "Agent is waiting for your answer",
      href: "dashboard",
    });
  }
  const device = deviceItem(Array.isArray(devices) ? (devices as Device[]) : []);
  if (device) items.push(device);
  return items.slice(0, NEEDS_YOU_LIMIT);
}
