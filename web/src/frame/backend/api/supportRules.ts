import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

export interface SupportRuleCondition {
  field: string;
  operator: string;
  value: string;
}

export interface SupportRuleAction {
  type: string;
  /** Empty where the action needs none. */
  value: string;
}

export type SupportRuleFields = {
  name: string;
  /** Left out when empty. */
  description?: string;
  /** The ticket event that runs the rule. */
  trigger: string;
  /** Lower runs first. */
  priority: number;
  conditions: SupportRuleCondition[];
  actions: SupportRuleAction[];
};

/** A support automation rule: on a ticket event, when every condition holds, the back end takes the actions. */
export interface SupportRule extends SupportRuleFields {
  _id: Id;
  enabled: boolean;
  triggerCount?: number;
  lastTriggeredAt?: number;
  createdAt?: number;
  updatedAt?: number;
}

export const supportRules = {
  list: query<NoArgs, SupportRule[]>("supportRules:list"),
  create: mutation<SupportRuleFields & { enabled: boolean }, Id>("supportRules:create"),
  update: mutation<SupportRuleFields & { id: Id }, null>("supportRules:update"),
  toggleEnabled: mutation<{ id: Id }, null>("supportRules:toggleEnabled"),
  remove: mutation<{ id: Id }, null>("supportRules:remove"),
};
