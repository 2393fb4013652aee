import type { Agent, Automation, AutomationAction, AutomationTrigger, AutomationWrite } from "../../../frame/backend";
import { relativeAge } from "../../../frame/design";

// The automations page's pure rules: the choices of the form, what a save
// sends, how an edit fills the form, and the texts of a row.

export const schedulePresets: ReadonlyArray<{ value: string; label: string }> = [
  { value: "hourly", label: "Every hour" },
  { value: "daily:09:00", label: "Daily at 9 AM" },
  { value: "daily:08:00", label: "Daily at 8 AM" },
  { value: "daily:12:00", label: "Daily at noon" },
  { value: "daily:17:00", label: "Daily at 5 PM" },
  { value: "weekly:monday:09:00", label: "Every Monday at 9 AM" },
  { value: "weekly:friday:09:00", label: "Every Friday at 9 AM" },
  { value: "weekly:friday:17:00", label: "Every Friday at 5 PM" },
];

export const automationEvents: ReadonlyArray<{ value: string; label: string }> = [
  { value: "task_created", label: "Task created" },
  { value: "task_completed", label: "Task completed" },
  { value: "deal_closed", label: "Deal closed in HubSpot" },
  { value: "ticket_opened", label: "Support ticket opened" },
  { value: "ticket_resolved", label: "Support ticket resolved" },
];

export type TriggerType = "schedule" | "event" | "webhook";
export const triggerTypes: ReadonlyArray<{ value: TriggerType; label: string }> = [
  { value: "schedule", label: "Schedule" },
  { value: "event", label: "Event" },
  { value: "webhook", label: "Webhook" },
];

export type ActionField = "task" | "notification" | "accounts";
export const automationActions: ReadonlyArray<{ value: string; label: string; fields: ActionField }> = [
  { value: "create_task", label: "Create Task", fields: "task" },
  { value: "trigger_agent", label: "Trigger Agent", fields: "task" },
  { value: "send_notification", label: "Send Notification", fields: "notification" },
  { value: "run_query", label: "Run Query", fields: "task" },
  { value: "publish_via_skyvern", label: "Publish via AI Browse", fields: "accounts" },
];

export const notificationChannels: ReadonlyArray<{ value: string; label: string }> = [
  { value: "slack", label: "Slack" },
  { value: "telegram", label: "Telegram" },
  { value: "email", label: "Email" },
];

export interface AutomationForm {
  name: string;
  description: string;
  enabled: boolean;
  triggerType: string;
  schedule: string;
  eventType: string;
  actionType: string;
  agentId: string;
  taskTitle: string;
  taskDescription: string;
  channel: string;
  message: string;
  publishingAccountIds: string[];
}

export const newAutomationForm = (): AutomationForm => ({
  name: "",
  description: "",
  enabled: true,
  triggerType: "schedule",
  schedule: "daily:09:00",
  eventType: "task_created",
  actionType: "create_task",
  agentId: "",
  taskTitle: "",
  taskDescription: "",
  channel: "slack",
  message: "",
  publishingAccountIds: [],
});

/** The form's fields below the agent for an action type. */
export const actionFields = (type: string): ActionField | null => automationActions.find((a) => a.value === type)?.fields ?? null;

export function triggerPayload(form: AutomationForm): AutomationTrigger {
  if (form.triggerType === "schedule") return { type: "schedule", schedule: form.schedule };
  if (form.triggerType === "event") return { type: "event", eventType: form.eventType };
  return { type: form.triggerType };
}

/** Texts go whenever they hold something, also when typed under another action type. */
export function actionPayload(form: AutomationForm): AutomationAction {
  const action: AutomationAction = { type: form.actionType };
  if (form.agentId !== "") action.agentId = form.agentId;
  if (form.taskTitle !== "") action.taskTitle = form.taskTitle;
  if (form.taskDescription !== "") action.taskDescription = form.taskDescription;
  if (form.actionType === "send_notification" && form.channel !== "") action.channel = form.channel;
  if (form.message !== "") action.message = form.message;
  if (form.actionType === "publish_via_skyvern") action.publishingAccountIds = [...form.publishingAccountIds];
  return action;
}

/** What a save sends; null while the name is blank. The name goes as typed. */
export function savePayload(form: AutomationForm): AutomationWrite | null {
  if (form.name.trim() === "") return null;
  return {
    name: form.name,
    ...(form.description !== "" ? { description: form.description } : {}),
    enabled: form.enabled,
    trigger: triggerPayload(form),
    action: actionPayload(form),
  };
}

export function formFromAutomation(a: Automation): AutomationForm {
  const action = a.action;
  return {
    name: a.name,
    description: a.description ?? "",
    enabled: a.enabled,
    triggerType: a.trigger.type,
    schedule: a.trigger.schedule ?? "daily:09:00",
    eventType: a.trigger.eventType ?? "task_created",
    actionType: action?.type ?? "",
    agentId: action?.agentId ?? "",
    taskTitle: action?.taskTitle ?? "",
    taskDescription: action?.taskDescription ?? "",
    channel: action?.channel ?? "slack",
    message: action?.message ?? "",
    publishingAccountIds: action?.publishingAccountIds ? [...action.publishingAccountIds] : [],
  };
}

const labelOf = (list: ReadonlyArray<{ value: string; label: string }>, value: string | undefined) => list.find((x) => x.value === value)?.label;

export function triggerText(trigger: AutomationTrigger): string {
  if (trigger.type === "schedule") return labelOf(schedulePresets, trigger.schedule) ?? (trigger.schedule || "Schedule");
  if (trigger.type === "event") return `On: ${labelOf(automationEvents, trigger.eventType) ?? (trigger.eventType || "event")}`;
  if (trigger.type === "webhook") return "Webhook";
  return trigger.type;
}

/** The action's label (its raw type when unknown), then " · " and the agent's name or, for an unknown agent, its id. */
export function actionText(action: AutomationAction | undefined, agents: readonly Agent[]): string {
  if (!action) return "";
  const label = labelOf(automationActions, action.type) ?? action.type;
  if (!action.agentId) return label;
  const agent = agents.find((a) => a.agentId === action.agentId);
  return `${label} · ${agent?.name ?? action.agentId}`;
}

const second = 1_000;
const minute = 60 * second;
const hour = 60 * minute;
const day = 24 * hour;

/** "<s>s ago" below a minute, then minutes, hours, days, all rounded down. */
export function ageText(at: number, now: number): string {
  return relativeAge(at, { compact: { now, smallest: "s" } });
}

/** "due now" at or before now, else "in <m>m", "in <h>h", "in <d>d". */
export function dueText(at: number, now: number): string {
  const d = at - now;
  if (d <= 0) return "due now";
  if (d < hour) return `in ${Math.floor(d / minute)}m`;
  if (d < day) return `in ${Math.floor(d / hour)}h`;
  return `in ${Math.floor(d / day)}d`;
}

/** The run line's parts: the last run, the next one (schedules only), the run count when above 0. */
export function runParts(a: Automation, now: number): string[] {
  const parts = [a.lastRunAt !== undefined ? `Ran ${ageText(a.lastRunAt, now)}` : "Never run"];
  if (a.nextRunAt !== undefined && a.trigger.type === "schedule") parts.push(`Next: ${dueText(a.nextRunAt, now)}`);
  const runs = a.runCount ?? 0;
  if (runs > 0) parts.push(`${runs} ${runs === 1 ? "run" : "runs"}`);
  return parts;
}

/** A cron job's time: "—" unknown; within a minute "in a moment" or "just now"; then minutes, hours, days either way. */
export function cronTime(at: number | null, now: number): string {
  if (at === null || !Number.isFinite(at)) return "—";
  const d = at - now;
  const size = Math.abs(d);
  if (size < minute) return d >= 0 ? "in a moment" : "just now";
  const amount = size < hour ? `${Math.floor(size / minute)}m` : size < day ? `${Math.floor(size / hour)}h` : `${Math.floor(size / day)}d`;
  return d >= 0 ? `in ${amount}` : `${amount} ago`;
}

export const countText = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

/** How the page's calls report a failure: "Failed: " and the service's words. */
export const failedCall = { fallback: "Something went wrong", shown: (message: string) => `Failed: ${message}` };
