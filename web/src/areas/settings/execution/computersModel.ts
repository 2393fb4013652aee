import type { Device, DeviceExecutionDefaults } from "../../../frame/backend";

// The computers list: each card's status, its shown defaults and what "Save defaults" sends.

export type DeviceStatus = "Offline" | "Paused" | "Busy" | "Free";

export function deviceStatus(d: Device): DeviceStatus {
  if (d.status === "offline" || d.connected !== true) return "Offline";
  if (d.status === "paused" || d.paused === true) return "Paused";
  if (d.status === "busy" || d.busy === true) return "Busy";
  return "Free";
}

/** The status dot's tone: grey offline, amber paused, orange busy, green free. */
export const statusTone: Record<DeviceStatus, string> = { Offline: "grey", Paused: "amber", Busy: "orange", Free: "green" };

export interface DefaultsDraft {
  implementBackend: string;
  implementModel: string;
  planBackend: string;
}

export function shownDefaults(stored: DeviceExecutionDefaults | undefined, draft: DefaultsDraft | undefined): DefaultsDraft {
  if (draft) return draft;
  return { implementBackend: stored?.implementBackend ?? "", implementModel: stored?.implementModel ?? "", planBackend: stored?.planBackend ?? "" };
}

/** The members that are not empty (the model id as typed); all empty is an empty record. */
export function defaultsToSend(shown: DefaultsDraft): DeviceExecutionDefaults {
  const out: DeviceExecutionDefaults = {};
  if (shown.implementBackend !== "") out.implementBackend = shown.implementBackend;
  if (shown.implementModel !== "") out.implementModel = shown.implementModel;
  if (shown.planBackend !== "") out.planBackend = shown.planBackend;
  return out;
}

export const isThisComputer = (thisClientId: string | null, d: Device) => thisClientId !== null && thisClientId !== "" && d.clientId === thisClientId;
