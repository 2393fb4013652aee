import type { Agent, SupportAutonomy, SupportConfig, SupportRule, SupportRuleAction, SupportRuleCondition, SupportRuleFields } from "../../../frame/backend";
import { ticketAge } from "./queueModel";

// The support automation settings' rules: autonomy levels, the rule
// vocabulary and templates, the summaries a rule is shown with, and the
// editor's draft as it is sent. No React here.

export const autonomyLevels: ReadonlyArray<{ value: SupportAutonomy; label: string; text: string }> = [
  { value: "off", label: "Off", text: "Manual — AI drafts only when you click." },
  {
    value: "draft",
    label: "Draft",
    text: "AI drafts every reply from your docs for your approval. Negative sentiment escalates. Nothing sends automatically.",
  },
  {
    value: "hybrid",
    label: "Hybrid",
    text: "Auto-sends clearly-positive, high-confidence replies. Drafts neutral ones for approval. Escalates negative. (Recommended)",
  },
  { value: "auto", label: "Auto", text: "Auto-sends every non-negative reply. Escalates negative. Fastest, least oversight." },
];

/** The level in force: missing, unknown or not yet loaded counts as "off". */
export function autonomyOf(config: SupportConfig | null | undefined): SupportAutonomy {
  const level = autonomyLevels.find((l) => l.value === config?.autonomy);
  return level?.value ?? "off";
}

export const autonomyLevel = (value: SupportAutonomy) => autonomyLevels.find((l) => l.value === value)!;

/** The success toast after a level was stored. */
export const autonomyToast = (value: SupportAutonomy): string =>
  value === "off" ? "Automated support paused" : `Support automation: ${autonomyLevel(value).label}`;

export const triggers: ReadonlyArray<{ value: string; label: string }> = [
  { value: "ticket_created", label: "Ticket Created" },
  { value: "reply_received", label: "Reply Received" },
  { value: "agent_reply", label: "Agent Reply" },
  { value: "sla_breach", label: "SLA Breach" },
];

/** The trigger's label; an unlisted trigger shows its value. */
export const triggerLabel = (trigger: string): string => triggers.find((t) => t.value === trigger)?.label ?? trigger;

export const conditionFields = [
  "priority",
  "sentiment",
  "subject",
  "category",
  "source",
  "status",
  "tags",
  "customer.email",
  "customer.company",
  "message_count",
  "time_since_created",
  "time_since_last_reply",
] as const;

export const operators: ReadonlyArray<{ value: string; label: string }> = [
  { value: "equals", label: "equals" },
  { value: "not_equals", label: "not equals" },
  { value: "contains", label: "contains" },
  { value: "not_contains", label: "not contains" },
  { value: "greater_than", label: "greater than" },
  { value: "less_than", label: "less than" },
];

/** How an action's value is entered in the editor. */
export type ValueControl = { kind: "priority" } | { kind: "agent" } | { kind: "text"; placeholder: string } | { kind: "lines"; placeholder: string };

export const actionTypes: ReadonlyArray<{ value: string; control: ValueControl }> = [
  { value: "set_priority", control: { kind: "priority" } },
  { value: "set_category", control: { kind: "text", placeholder: "Category" } },
  { value: "add_tag", control: { kind: "text", placeholder: "Tag name" } },
  { value: "remove_tag", control: { kind: "text", placeholder: "Tag name" } },
  { value: "assign_to", control: { kind: "agent" } },
  { value: "escalate", control: { kind: "text", placeholder: "Reason for escalation" } },
  { value: "auto_reply", control: { kind: "lines", placeholder: "Auto-reply message content..." } },
  { value: "notify", control: { kind: "text", placeholder: "Value" } },
  { value: "close", control: { kind: "text", placeholder: "Close reason (optional)" } },
];

export const priorityChoices: ReadonlyArray<{ value: string; label: string }> = [
  { value: "", label: "Select priority..." },
  { value: "low", label: "Low" },
  { value: "medium", label: "Medium" },
  { value: "high", label: "High" },
  { value: "urgent", label: "Urgent" },
];

/** The value control of an action type; an unknown type takes plain text. */
export const valueControlOf = (type: string): ValueControl => actionTypes.find((a) => a.value === type)?.control ?? { kind: "text", placeholder: "Value" };

/** An agent in the assign_to choice: its name, " — " and its level ("agent" without one). */
export const agentChoiceLabel = (agent: Pick<Agent, "name" | "agentId" | "level">): string => `${agent.name ?? agent.agentId} — ${agent.level || "agent"}`;

const firstBlank = (s: string) => s.replace("_", " ");
const everyBlank = (s: string) => s.replaceAll("_", " ");
const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

const conditionText = (c: SupportRuleCondition) => `${c.field} ${firstBlank(c.operator)} ${c.value}`;

/** "No conditions", else each condition as "field operator value", joined with " AND ". */
export const conditionsSummary = (conditions: SupportRuleCondition[]): string =>
  conditions.length === 0 ? "No conditions" : conditions.map(conditionText).join(" AND ");

const actionText = (type: string, a: SupportRuleAction) => (a.value !== "" ? `${type}: ${a.value}` : type);

/** "No actions", else each action as "type: value" (the value only when given), joined with ", ". */
export const actionsSummary = (actions: SupportRuleAction[]): string =>
  actions.length === 0 ? "No actions" : actions.map((a) => actionText(a.type, a)).join(", ");

/** The history's configuration lines. */
export function historyLines(rule: Pick<SupportRule, "trigger" | "conditions" | "actions">): { trigger: string; conditions: string; actions: string } {
  return {
    trigger: everyBlank(rule.trigger),
    conditions: rule.conditions.length === 0 ? "None (matches all)" : rule.conditions.map(conditionText).join(", "),
    actions: rule.actions.map((a) => actionText(everyBlank(a.type), a)).join(", "),
  };
}

/** "<n> rule(s) configured · <m> active". */
export const rulesHeader = (rules: Pick<SupportRule, "enabled">[]): string =>
  `${plural(rules.length, "rule")} configured · ${rules.filter((r) => r.enabled).length} active`;

/** How often a rule fired, and how long ago when it has. */
export function firedLine(rule: Pick<SupportRule, "triggerCount" | "lastTriggeredAt">, now: number): string {
  const times = plural(rule.triggerCount ?? 0, "trigger");
  return rule.lastTriggeredAt === undefined ? times : `${times} · ${ticketAge(rule.lastTriggeredAt, now)}`;
}

export interface RuleTemplate extends SupportRuleFields {
  label: string;
}

export const ruleTemplates: ReadonlyArray<RuleTemplate> = [
  {
    label: "Auto-escalate urgent negative",
    name: "Auto-escalate urgent negative",
    trigger: "ticket_created",
    conditions: [
      { field: "priority", operator: "equals", value: "urgent" },
      { field: "sentiment", operator: "equals", value: "negative" },
    ],
    actions: [{ type: "escalate", value: "Urgent negative ticket" }],
    priority: 1,
  },
  {
    label: "Tag billing tickets",
    name: "Tag billing tickets",
    trigger: "ticket_created",
    conditions: [{ field: "subject", operator: "contains", value: "billing" }],
    actions: [{ type: "add_tag", value: "billing" }],
    priority: 10,
  },
  {
    label: "SLA: Escalate after 4h",
    name: "SLA: Escalate after 4h",
    trigger: "sla_breach",
    conditions: [{ field: "time_since_created", operator: "greater_than", value: "240" }],
    actions: [{ type: "escalate", value: "SLA breach - no response in 4h" }],
    priority: 1,
  },
  {
    label: "Auto-assign to support",
    name: "Auto-assign to support",
    trigger: "ticket_created",
    conditions: [],
    actions: [{ type: "assign_to", value: "support" }],
    priority: 100,
  },
];

/** "ticket created · 2 conditions · 1 action". */
export const templateLine = (t: RuleTemplate): string =>
  `${firstBlank(t.trigger)} · ${plural(t.conditions.length, "condition")} · ${plural(t.actions.length, "action")}`;

/** A template's rule as created: enabled, without a description. */
export const templateRule = (t: RuleTemplate) => ({
  name: t.name,
  trigger: t.trigger,
  conditions: t.conditions.map((c) => ({ ...c })),
  actions: t.actions.map((a) => ({ ...a })),
  priority: t.priority,
  enabled: true,
});

/** The editor's fields as typed. */
export interface RuleDraft {
  name: string;
  description: string;
  trigger: string;
  priority: string;
  conditions: SupportRuleCondition[];
  actions: SupportRuleAction[];
}

export const newDraft = (): RuleDraft => ({ name: "", description: "", trigger: "ticket_created", priority: "10", conditions: [], actions: [] });

/** A copy of a rule to edit; the list's record is never changed. */
export const draftOf = (rule: SupportRule): RuleDraft => ({
  name: rule.name,
  description: rule.description ?? "",
  trigger: rule.trigger,
  priority: String(rule.priority),
  conditions: rule.conditions.map((c) => ({ ...c })),
  actions: rule.actions.map((a) => ({ ...a })),
});

/** The priority entry as a whole number; empty or unreadable counts as 0. */
export function priorityOf(entry: string): number {
  const n = Number.parseInt(entry.trim(), 10);
  return Number.isFinite(n) ? n : 0;
}

/** Save is possible while the name holds more than blanks. */
export const canSaveRule = (draft: RuleDraft): boolean => draft.name.trim() !== "";

/** The fields as sent: the name untrimmed, a description of nothing left out. */
export function ruleFields(draft: RuleDraft): SupportRuleFields {
  return {
    name: draft.name,
    ...(draft.description !== "" ? { description: draft.description } : {}),
    trigger: draft.trigger,
    priority: priorityOf(draft.priority),
    conditions: draft.conditions.map((c) => ({ ...c })),
    actions: draft.actions.map((a) => ({ ...a })),
  };
}

export const newCondition = (): SupportRuleCondition => ({ field: "priority", operator: "equals", value: "" });
export const newAction = (): SupportRuleAction => ({ type: "add_tag", value: "" });

/** A local date and time, or "Never" without one. */
export const localDateTime = (time: number | undefined): string => (typeof time === "number" ? new Date(time).toLocaleString() : "Never");
