import { describe, expect, it } from "vitest";
import type { TaskSchedule } from "../../../frame/backend";
import { ciRow, deviceLabel, labelsOnBlur, prText, projectUpdate, reviewRow, scheduleUnit, statusChoice, withEvery, withMaxRuns, withUnit } from "./model";

const schedule = (intervalMinutes: number, maxRuns?: number): TaskSchedule => ({
  type: "recurring",
  intervalMinutes,
  nextRunAt: 5,
  runCount: 2,
  enabled: true,
  ...(maxRuns ? { maxRuns } : {}),
});

describe("schedule units", () => {
  it("90 minutes show 2 Hours; choosing Days stores 2880", () => {
    expect(scheduleUnit(90)).toEqual({ every: 2, unit: "hours" });
    expect(withUnit(schedule(90), "days").intervalMinutes).toBe(2880);
  });
  it.each([
    ["a number times the unit", 120, "3", 180],
    ["not a number gives 1", 120, "x", 60],
    ["below 1 gives 1", 30, "0", 1],
    ["days", 2880, "2", 2880],
  ])("Every: %s", (_t, minutes, typed, stored) => {
    expect(withEvery(schedule(minutes), typed)).toEqual({ ...schedule(minutes), intervalMinutes: stored });
  });
  it("absent interval reads as 60 minutes", () => {
    expect(scheduleUnit(undefined)).toEqual({ every: 1, unit: "hours" });
  });
  it.each([
    ["a number", "4", 4],
    ["blank removes it", "", undefined],
  ])("Max runs: %s", (_t, typed, max) => {
    expect(withMaxRuns(schedule(60, 9), typed).maxRuns).toBe(max);
  });
});

describe("labels on blur", () => {
  it.each([
    ["blanks and an empty piece", " a , ,b ", ["x"], ["a", "b"]],
    ["the same list sends nothing", "a, b", ["a", "b"], null],
    ["another order is a change", "b, a", ["a", "b"], ["b", "a"]],
    ["emptied", "", ["a"], []],
  ])("%s", (_t, text, tags, expected) => {
    expect(labelsOnBlur(text, tags)).toEqual(expected);
  });
});

describe("projects", () => {
  it.each([
    ["unchecking the primary of three", ["p1", "p2", "p3"], "p1", { projectId: "p2", projectIds: ["p2", "p3"] }],
    ["unchecking the only one clears both", ["p1"], "p1", { projectId: null, projectIds: null }],
    ["checking appends", ["p1"], "p2", { projectId: "p1", projectIds: ["p1", "p2"] }],
  ])("%s", (_t, selection, clicked, expected) => {
    expect(projectUpdate(selection, clicked)).toEqual(expected);
  });
});

describe("status menu", () => {
  it.each([
    ["an allowed move", "todo", "in_progress", { kind: "send" }],
    ["the current status again", "review", "review", { kind: "send" }],
    ["a forbidden move", "in_progress", "done", { kind: "refuse", message: 'Cannot move from "in progress" to "done"' }],
  ])("%s", (_t, from, to, expected) => {
    expect(statusChoice(from, to)).toEqual(expected);
  });
});

describe("CI and review rows", () => {
  it.each([
    ["unknown CI", { ciStatus: "unknown" }, undefined],
    ["passing with a retry", { ciStatus: "success", ciRetryCount: 2 }, { text: "Passing (retry 2)", tone: "green" }],
    ["failing", { ciStatus: "failure", ciRetryCount: 0 }, { text: "Failing", tone: "red" }],
    ["anything else runs", { ciStatus: "queued" }, { text: "Running", tone: "yellow" }],
  ])("%s", (_t, task, row) => {
    expect(ciRow(task)).toEqual(row);
  });
  it.each([
    ["pending review", { reviewStatus: "pending" }, undefined],
    ["unknown review", { reviewStatus: "unknown" }, undefined],
    ["approved", { reviewStatus: "approved" }, { text: "Approved", tone: "green" }],
    ["changes requested, retried", { reviewStatus: "changes_requested", reviewRetryCount: 1 }, { text: "Changes Requested (retry 1)", tone: "orange" }],
    ["commented", { reviewStatus: "commented" }, { text: "Commented", tone: "blue" }],
  ])("%s", (_t, task, row) => {
    expect(reviewRow(task)).toEqual(row);
  });
  it("a pull request without a number reads #PR", () => {
    expect(prText(undefined)).toBe("#PR");
    expect(prText(12)).toBe("#12");
  });
});

it.each([
  ["free and preferred", { label: "Mac", status: "free", connected: true, isPreferred: true }, "Mac · free ★"],
  ["busy", { label: "Mac", status: "busy", connected: true }, "Mac · executing"],
  ["offline", { label: "Mac", status: "free", connected: false }, "Mac · offline"],
  ["other status", { label: "Mac", status: "paused", connected: true }, "Mac"],
])("device entry: %s", (_t, device, label) => {
  expect(deviceLabel(device)).toBe(label);
});
