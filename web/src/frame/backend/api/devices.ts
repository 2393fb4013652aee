import type { Id } from "./records";
import { action, mutation, query, type NoArgs } from "./reference";

export interface Device {
  _id?: Id;
  id?: string;
  clientId?: string;
  label?: string;
  status?: string;
  isPreferred?: boolean;
  connected?: boolean;
}

export const devices = {
  listConnected: query<NoArgs, Device[]>("devices:listConnected"),
  // The "Execution" tab's computers
  renameDevice: mutation<{ clientId: string; label: string }, null>("devices:renameDevice"),
  setExecutionDefaults: mutation<{ clientId: string; executionDefaults: DeviceExecutionDefaults }, null>("devices:setExecutionDefaults"),
  setPreferredDevice: mutation<{ clientId: string }, null>("devices:setPreferredDevice"),
  togglePause: mutation<{ clientId: string; paused: boolean }, null>("devices:togglePause"),
  // The devices page
  forgetDevice: mutation<{ clientId: string }, null>("devices:forgetDevice"),
  wakeDevice: action<{ clientId: string }, WakeAnswer>("devices:wakeDevice"),
};

// The fields the creation dialog's computer choice reads, added to the record above.
export interface Device {
  paused?: boolean;
  busy?: boolean;
  currentTaskTitle?: string;
}

// The fields the "Execution" tab's computers read, added to the record above.

/** A computer's own routing defaults; a missing member means the organisation's. */
export interface DeviceExecutionDefaults {
  implementBackend?: string;
  implementModel?: string;
  planBackend?: string;
}

export interface Device {
  platform?: string;
  executionDefaults?: DeviceExecutionDefaults;
}

// The devices page: a card's version, last poll, current work and sign-ins.
export interface Device {
  version?: string;
  lastSeenAt?: number;
  currentTaskId?: Id;
  waitingCount?: number;
  cliAuthStatus?: Record<string, unknown>;
}

export interface WakeAnswer {
  /** How many phones the wake push reached. */
  sent: number;
}
