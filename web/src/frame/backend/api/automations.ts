import { query, type NoArgs } from "./reference";
import type { Id } from "./records";

export interface AutomationTrigger {
  type: "schedule" | "event" | "webhook" | string;
  schedule?: string;
  eventType?: string;
}

export interface Automation {
  _id: Id;
  name: string;
  description?: string;
  enabled: boolean;
  /** Missing counts as 0. */
  runCount?: number;
  lastRunAt?: number;
  trigger: AutomationTrigger;
}

export const automations = {
  list: query<NoArgs, Automation[]>("automations:list"),
};
