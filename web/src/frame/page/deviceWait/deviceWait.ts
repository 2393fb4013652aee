// Whether a task pinned to one computer waits for it, and why: the rule of the
// device-wait banner, shared by the task board and the devices page.
import type { Device } from "../../backend";

export const deviceWaitStatuses = ["backlog", "todo", "bidding", "in_progress"] as const;

export interface DeviceWait {
  name: string;
  reason: "paused" | "offline" | "unknown or removed computer";
}

/** Whether a task waits for a computer that is not live, and which. */
export function deviceWait(
  task: { targetDeviceId?: string | null; status?: string | null; executionLockedBy?: string | null },
  devices: readonly Pick<Device, "clientId" | "label" | "connected" | "paused">[] | undefined,
): DeviceWait | null {
  const target = task.targetDeviceId;
  if (!target || target === "any" || target === "cloud") return null;
  if (task.status && !(deviceWaitStatuses as readonly string[]).includes(task.status)) return null;
  if (task.executionLockedBy) return null;
  const device = devices?.find((d) => d.clientId === target);
  if (device && device.connected && !device.paused) return null;
  const name = device?.label || target;
  if (!device) return { name, reason: "unknown or removed computer" };
  return { name, reason: device.paused ? "paused" : "offline" };
}
