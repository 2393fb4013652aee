import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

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
};

// The fields the creation dialog's computer choice reads, added to the record above.
export interface Device {
  paused?: boolean;
  busy?: boolean;
  currentTaskTitle?: string;
}
