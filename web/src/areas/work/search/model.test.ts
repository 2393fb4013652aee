import { describe, expect, it } from "vitest";
import {
  searchFailureMessage,
  initialEnabled,
  initialResults,
  reportStatus,
  resultsReducer,
  scorePercent,
  searchArgs,
  showNoMatches,
  sourceInfo,
  switchCount,
  switchTooltip,
  toggleSource,
  type ResultsEvent,
  type SourceReport,
} from "./model";

const report = (r: Partial<SourceReport>): SourceReport => ({ source: "notion", hits: 0, latencyMs: 0, skipped: false, ...r });

describe("sources", () => {
  it.each([
    ["known", "gmail", { label: "Gmail", icon: "✉️" }],
    ["outside the eight keeps its key", "jira", { label: "jira", icon: "🔎" }],
  ])("%s", (_title, key, want) => {
    expect(sourceInfo(key)).toMatchObject(want);
  });

  it.each([
    ["off removes", initialEnabled, "gmail", ["knowledge", "obsidian", "memory", "notion", "hubspot", "linear", "drive"]],
    ["on again joins at the end", ["knowledge", "drive"], "gmail", ["knowledge", "drive", "gmail"]],
    ["the last one off leaves none", ["memory"], "memory", []],
  ])("switch: %s", (_title, enabled, key, want) => {
    expect(toggleSource(enabled, key)).toEqual(want);
  });

  it.each([
    ["one character sends nothing", "a", null],
    ["empty sends nothing", "", null],
    ["two characters", "ab", { query: "ab", limit: 5, sources: [...initialEnabled] }],
  ])("search arguments: %s", (_title, settled, want) => {
    expect(searchArgs(settled, initialEnabled)).toEqual(want);
  });
});

describe("switch and status texts", () => {
  it.each([
    ["no report", undefined, "Notion", null, null],
    ["skipped notion", report({ skipped: true }), "Notion: not configured", null, "not configured"],
    ["failed", report({ error: "token expired" }), "Notion: token expired", null, "error"],
    ["answered", report({ hits: 3, latencyMs: 120 }), "Notion · 3 hits · 120ms", 3, "3 · 120ms"],
    ["answered with no hits", report({ hits: 0, latencyMs: 8 }), "Notion · 0 hits · 8ms", 0, "0 · 8ms"],
  ])("%s", (_title, r, tooltip, count, status) => {
    expect(switchTooltip("Notion", r)).toBe(tooltip);
    expect(switchCount(r)).toBe(count);
    if (r) expect(reportStatus(r)).toBe(status);
  });

  it.each([
    ["0.876", 0.876, "88%"],
    ["1", 1, "100%"],
    ["0", 0, "0%"],
    ["0.005 rounds up", 0.005, "1%"],
    ["missing", undefined, null],
  ])("score %s", (_title, score, want) => {
    expect(scorePercent(score)).toBe(want);
  });

  it.each([
    ["error with message", new Error("Rate limited"), "Rate limited"],
    ["error without message", new Error(""), "Search failed"],
    ["plain text", "bridge down", "bridge down"],
    ["any object with a message", { message: "Rate limited" }, "Rate limited"],
    ["a message that is not text", { message: 42 }, "Search failed"],
    ["nothing", undefined, "Search failed"],
  ])("failure: %s", (_title, error, want) => {
    expect(searchFailureMessage(error)).toBe(want);
  });
});

describe("answer state", () => {
  const hit = { source: "knowledge", title: "Pricing", score: 0.5 };
  const run = (events: ResultsEvent[]) => events.reduce(resultsReducer, initialResults);

  it.each<[string, ResultsEvent[], object]>([
    [
      "an answer replaces the results",
      [
        { type: "sent", seq: 1 },
        { type: "answered", seq: 1, answer: { hits: [hit], reports: [] } },
      ],
      { searching: false, hits: [hit] },
    ],
    [
      "missing lists read as empty",
      [
        { type: "sent", seq: 1 },
        { type: "answered", seq: 1, answer: {} },
      ],
      { hits: [], reports: [] },
    ],
    [
      "an earlier answer after a newer search is dropped",
      [
        { type: "sent", seq: 1 },
        { type: "sent", seq: 2 },
        { type: "answered", seq: 1, answer: { hits: [hit] } },
      ],
      { searching: true, hits: [] },
    ],
    [
      "a failure keeps the previous answer",
      [
        { type: "sent", seq: 1 },
        { type: "answered", seq: 1, answer: { hits: [hit] } },
        { type: "sent", seq: 2 },
        { type: "failed", seq: 2, message: "boom" },
      ],
      { searching: false, error: "boom", hits: [hit] },
    ],
    [
      "an earlier failure is dropped",
      [
        { type: "sent", seq: 1 },
        { type: "sent", seq: 2 },
        { type: "failed", seq: 1, message: "old" },
      ],
      { searching: true, error: null },
    ],
    [
      "a new search clears the error",
      [
        { type: "sent", seq: 1 },
        { type: "failed", seq: 1, message: "x" },
        { type: "sent", seq: 2 },
      ],
      { error: null, searching: true },
    ],
    [
      "cutting the query ends the search and empties",
      [
        { type: "sent", seq: 1 },
        { type: "answered", seq: 1, answer: { hits: [hit] } },
        { type: "sent", seq: 2 },
        { type: "cleared", seq: 3 },
        { type: "answered", seq: 2, answer: { hits: [hit] } },
      ],
      { searching: false, hits: [], reports: [] },
    ],
  ])("%s", (_title, events, want) => {
    expect(run(events)).toMatchObject(want);
  });

  it.each([
    ["nothing settled", "", initialResults, false],
    ["one character settled and cleared", "a", initialResults, true],
    ["still searching", "ab", { ...initialResults, searching: true }, false],
    ["an error shown", "ab", { ...initialResults, error: "x" }, false],
    ["hits shown", "ab", { ...initialResults, hits: [{ source: "memory", title: "t", score: 1 }] }, false],
  ])("no-matches text: %s", (_title, settled, state, want) => {
    expect(showNoMatches(settled, state)).toBe(want);
  });
});
