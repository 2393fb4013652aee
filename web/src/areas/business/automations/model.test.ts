import { describe, expect, it } from "vitest";
import type { Agent, Automation } from "../../../frame/backend";
import {
  actionPayload,
  actionText,
  ageText,
  cronTime,
  dueText,
  formFromAutomation,
  newAutomationForm,
  runParts,
  savePayload,
  triggerPayload,
  triggerText,
  type AutomationForm,
} from "./model";

const form = (patch: Partial<AutomationForm>): AutomationForm => ({ ...newAutomationForm(), ...patch });
const agents = [{ _id: "a1", agentId: "kavi", name: "Kavi" }] as Agent[];
const row = (patch: Partial<Automation>): Automation => ({ _id: "x", name: "n", enabled: true, trigger: { type: "schedule", schedule: "hourly" }, ...patch });
const now = 1_000_000_000_000;
const s = 1_000;
const m = 60 * s;
const h = 60 * m;

describe("what a save sends", () => {
  it.each([
    ["a webhook trigger carries only its type", form({ triggerType: "webhook", schedule: "hourly", eventType: "deal_closed" }), { type: "webhook" }],
    ["a schedule trigger carries its schedule", form({ triggerType: "schedule", schedule: "hourly" }), { type: "schedule", schedule: "hourly" }],
    ["an event trigger carries its event type", form({ triggerType: "event", eventType: "deal_closed" }), { type: "event", eventType: "deal_closed" }],
  ])("%s", (_t, f, want) => expect(triggerPayload(f)).toEqual(want));

  it.each([
    [
      "a title typed under create_task still goes after switching to a notification",
      form({ taskTitle: "Weekly report", actionType: "send_notification" }),
      { type: "send_notification", taskTitle: "Weekly report", channel: "slack" },
    ],
    ["the channel only for notifications", form({ actionType: "create_task", channel: "telegram", agentId: "kavi" }), { type: "create_task", agentId: "kavi" }],
    [
      "no account ticked sends an empty list for publishing",
      form({ actionType: "publish_via_skyvern" }),
      { type: "publish_via_skyvern", publishingAccountIds: [] },
    ],
    [
      "accounts are not sent for other types",
      form({ actionType: "run_query", publishingAccountIds: ["p1"], message: "hi" }),
      { type: "run_query", message: "hi" },
    ],
  ])("%s", (_t, f, want) => expect(actionPayload(f)).toEqual(want));

  it.each([
    ["a name of spaces is not saved", form({ name: "   " }), null],
    [
      "a name with spaces around goes as typed, an empty description is left out",
      form({ name: "  Weekly  " }),
      { name: "  Weekly  ", enabled: true, trigger: { type: "schedule", schedule: "daily:09:00" }, action: { type: "create_task" } },
    ],
    [
      "a description goes when typed",
      form({ name: "W", description: "d", enabled: false }),
      { name: "W", description: "d", enabled: false, trigger: { type: "schedule", schedule: "daily:09:00" }, action: { type: "create_task" } },
    ],
  ])("%s", (_t, f, want) => expect(savePayload(f)).toEqual(want));
});

describe("editing fills the form", () => {
  it("keeps a non-preset schedule and fills missing fields with their defaults", () => {
    const f = formFromAutomation(row({ trigger: { type: "schedule", schedule: "0 2 * * *" }, action: { type: "send_notification", message: "m" } }));
    expect(f).toEqual({ ...newAutomationForm(), name: "n", schedule: "0 2 * * *", actionType: "send_notification", message: "m" });
  });
  it("reads a record without an action or schedule", () => {
    const f = formFromAutomation(row({ description: "d", enabled: false, trigger: { type: "event" }, action: undefined }));
    expect(f).toMatchObject({
      description: "d",
      enabled: false,
      triggerType: "event",
      schedule: "daily:09:00",
      eventType: "task_created",
      actionType: "",
      channel: "slack",
      publishingAccountIds: [],
    });
  });
});

describe("row texts", () => {
  it.each([
    ["a preset by its label", { type: "schedule", schedule: "weekly:friday:17:00" }, "Every Friday at 5 PM"],
    ["a non-preset schedule raw", { type: "schedule", schedule: "0 2 * * *" }, "0 2 * * *"],
    ["a schedule without a value", { type: "schedule" }, "Schedule"],
    ["a known event", { type: "event", eventType: "deal_closed" }, "On: Deal closed in HubSpot"],
    ["an unknown event raw", { type: "event", eventType: "issue.created" }, "On: issue.created"],
    ["an event without a type", { type: "event" }, "On: event"],
    ["a webhook", { type: "webhook" }, "Webhook"],
  ])("trigger: %s", (_t, trigger, want) => expect(triggerText(trigger)).toBe(want));

  it.each([
    ["a known agent by name", { type: "create_task", agentId: "kavi" }, "Create Task · Kavi"],
    ["an unknown agent by its id", { type: "trigger_agent", agentId: "ghost" }, "Trigger Agent · ghost"],
    ["no agent", { type: "publish_via_skyvern" }, "Publish via AI Browse"],
    ["no action", undefined, ""],
  ])("action: %s", (_t, action, want) => expect(actionText(action, agents)).toBe(want));

  it.each([
    ["one run without the plural", row({ runCount: 1, lastRunAt: now - 59 * s }), ["Ran 59s ago", "1 run"]],
    ["no count for 0, never run", row({ runCount: 0 }), ["Never run"]],
    ["next only for schedules", row({ trigger: { type: "event" }, nextRunAt: now + h, runCount: 2 }), ["Never run", "2 runs"]],
    ["next for a schedule", row({ nextRunAt: now + 90 * m, lastRunAt: now - 3 * h }), ["Ran 3h ago", "Next: in 1h"]],
  ])("run line: %s", (_t, a, want) => expect(runParts(a, now)).toEqual(want));
});

describe("ages and dues", () => {
  it.each([
    ["59 s", now - 59 * s, "59s ago"],
    ["59 min 59 s", now - 60 * m + s, "59m ago"],
    ["23 h", now - 23 * h - 59 * m, "23h ago"],
    ["3 days", now - 3 * 24 * h - h, "3d ago"],
  ])("age %s", (_t, at, want) => expect(ageText(at, now)).toBe(want));

  it.each([
    ["now", now, "due now"],
    ["past", now - m, "due now"],
    ["59 min", now + 59 * m + 59 * s, "in 59m"],
    ["90 min", now + 90 * m, "in 1h"],
    ["2 days", now + 49 * h, "in 2d"],
  ])("due %s", (_t, at, want) => expect(dueText(at, now)).toBe(want));

  it.each([
    ["unknown", null, "—"],
    ["30 s ahead", now + 30 * s, "in a moment"],
    ["now", now, "in a moment"],
    ["30 s past", now - 30 * s, "just now"],
    ["5 min ahead", now + 5 * m, "in 5m"],
    ["2 h past", now - 2 * h - m, "2h ago"],
    ["3 days ahead", now + 3 * 24 * h, "in 3d"],
  ])("cron time %s", (_t, at, want) => expect(cronTime(at, now)).toBe(want));
});
