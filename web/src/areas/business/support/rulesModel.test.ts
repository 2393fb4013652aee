import { describe, expect, it } from "vitest";
import type { SupportRule } from "../../../frame/backend";
import {
  actionsSummary,
  agentChoiceLabel,
  autonomyOf,
  autonomyToast,
  conditionsSummary,
  draftOf,
  firedLine,
  historyLines,
  newDraft,
  priorityOf,
  ruleFields,
  rulesHeader,
  ruleTemplates,
  templateLine,
  templateRule,
  triggerLabel,
} from "./rulesModel";

const rule = (extra: Partial<SupportRule> = {}): SupportRule => ({
  _id: "r1",
  name: "Escalate",
  trigger: "ticket_created",
  priority: 1,
  conditions: [],
  actions: [],
  enabled: true,
  ...extra,
});

describe("autonomy", () => {
  it.each([
    ["not loaded", undefined, "off"],
    ["no setting", null, "off"],
    ["no level stored", {}, "off"],
    ["an unknown level", { autonomy: "full" }, "off"],
    ["hybrid", { autonomy: "hybrid" }, "hybrid"],
  ])("%s reads %s", (_title, config, level) => {
    expect(autonomyOf(config)).toBe(level);
  });

  it.each([
    ["off", "Automated support paused"],
    ["hybrid", "Support automation: Hybrid"],
    ["auto", "Support automation: Auto"],
  ] as const)("choosing %s says %s", (level, text) => {
    expect(autonomyToast(level)).toBe(text);
  });
});

describe("summaries", () => {
  it.each([
    ["none", [], "No conditions"],
    [
      "two, joined with AND",
      [
        { field: "priority", operator: "equals", value: "urgent" },
        { field: "sentiment", operator: "not_equals", value: "positive" },
      ],
      "priority equals urgent AND sentiment not equals positive",
    ],
    ["greater than", [{ field: "time_since_created", operator: "greater_than", value: "240" }], "time_since_created greater than 240"],
  ])("conditions: %s", (_title, conditions, text) => {
    expect(conditionsSummary(conditions)).toBe(text);
  });

  it.each([
    ["none", [], "No actions"],
    ["one with a value", [{ type: "escalate", value: "Urgent negative ticket" }], "escalate: Urgent negative ticket"],
    [
      "one without, one with",
      [
        { type: "close", value: "" },
        { type: "add_tag", value: "billing" },
      ],
      "close, add_tag: billing",
    ],
  ])("actions: %s", (_title, actions, text) => {
    expect(actionsSummary(actions)).toBe(text);
  });

  it("history spells the trigger and types with blanks, and no conditions as matching all", () => {
    expect(
      historyLines(
        rule({
          trigger: "sla_breach",
          actions: [
            { type: "set_priority", value: "high" },
            { type: "close", value: "" },
          ],
        }),
      ),
    ).toEqual({
      trigger: "sla breach",
      conditions: "None (matches all)",
      actions: "set priority: high, close",
    });
    expect(
      historyLines(
        rule({
          conditions: [
            { field: "priority", operator: "equals", value: "low" },
            { field: "tags", operator: "contains", value: "vip" },
          ],
        }),
      ).conditions,
    ).toBe("priority equals low, tags contains vip");
  });

  it.each([
    ["one active", [rule()], "1 rule configured · 1 active"],
    ["none", [], "0 rules configured · 0 active"],
    ["two, one off", [rule(), rule({ enabled: false })], "2 rules configured · 1 active"],
  ])("header with %s", (_title, rules, text) => {
    expect(rulesHeader(rules)).toBe(text);
  });

  it.each([
    ["never fired", {}, "0 triggers"],
    ["once, 25 minutes ago", { triggerCount: 1, lastTriggeredAt: 1_000_000 - 25 * 60_000 }, "1 trigger · 25m ago"],
  ])("fired line: %s", (_title, fields, text) => {
    expect(firedLine(fields, 1_000_000)).toBe(text);
  });

  it.each([
    ["sla_breach", "SLA Breach"],
    ["ticket_reopened", "ticket_reopened"],
  ])("trigger %s reads %s", (trigger, label) => {
    expect(triggerLabel(trigger)).toBe(label);
  });

  it.each([
    ["with a level", { name: "Kavi", agentId: "kavi", level: "specialist" }, "Kavi — specialist"],
    ["without one", { name: "Pax", agentId: "pax" }, "Pax — agent"],
  ])("agent choice %s", (_title, agent, label) => {
    expect(agentChoiceLabel(agent)).toBe(label);
  });
});

describe("templates", () => {
  it("tells each template's trigger and counts", () => {
    expect(ruleTemplates.map(templateLine)).toEqual([
      "ticket created · 2 conditions · 1 action",
      "ticket created · 1 condition · 1 action",
      "sla breach · 1 condition · 1 action",
      "ticket created · 0 conditions · 1 action",
    ]);
  });

  it("creates a template's rule enabled, without a description or its label", () => {
    expect(templateRule(ruleTemplates[2]!)).toEqual({
      name: "SLA: Escalate after 4h",
      trigger: "sla_breach",
      conditions: [{ field: "time_since_created", operator: "greater_than", value: "240" }],
      actions: [{ type: "escalate", value: "SLA breach - no response in 4h" }],
      priority: 1,
      enabled: true,
    });
  });
});

describe("the editor's draft", () => {
  it.each([
    ["empty", "", 0],
    ["unreadable", "abc", 0],
    ["zero", "0", 0],
    ["a number with blanks", " 25 ", 25],
  ])("a priority entry %s is %s", (_title, entry, n) => {
    expect(priorityOf(entry)).toBe(n);
  });

  it("sends the name untrimmed and leaves an empty description out", () => {
    expect(ruleFields({ ...newDraft(), name: "  Tag VIPs ", priority: "" })).toEqual({
      name: "  Tag VIPs ",
      trigger: "ticket_created",
      priority: 0,
      conditions: [],
      actions: [],
    });
  });

  it("sends a description of blanks as typed", () => {
    expect(ruleFields({ ...newDraft(), name: "x", description: "   " }).description).toBe("   ");
  });

  it("edits a copy of the rule", () => {
    const original = rule({ conditions: [{ field: "priority", operator: "equals", value: "urgent" }] });
    const draft = draftOf(original);
    draft.conditions[0]!.value = "low";
    expect(original.conditions[0]!.value).toBe("urgent");
    expect(draft.priority).toBe("1");
  });
});
