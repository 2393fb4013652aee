import { mutation, query, type NoArgs } from "./reference";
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
  // The automations page
  create: mutation<AutomationWrite, null>("automations:create"),
  update: mutation<AutomationWrite & { id: Id }, null>("automations:update"),
  toggle: mutation<{ id: Id; enabled: boolean }, null>("automations:toggle"),
  runNow: mutation<{ id: Id }, null>("automations:runNow"),
  remove: mutation<{ id: Id }, null>("automations:remove"),
};

// The automations page

/** What an automation does when it fires; every field but `type` only when set. */
export interface AutomationAction {
  type: string;
  agentId?: string;
  taskTitle?: string;
  taskDescription?: string;
  channel?: string;
  message?: string;
  publishingAccountIds?: Id[];
}

export interface Automation {
  action?: AutomationAction;
  nextRunAt?: number;
  /** "error" marks the last run as failed. */
  lastRunStatus?: string;
}

/** An automation as the page writes it; `description` left out when empty. */
export type AutomationWrite = {
  name: string;
  description?: string;
  enabled: boolean;
  trigger: AutomationTrigger;
  action: AutomationAction;
};
