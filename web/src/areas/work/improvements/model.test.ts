import { describe, expect, it } from "vitest";
import { cardsReducer, initialCards, kindBadge, proposalAge, rejectArgs, type CardsEvent, type CardsState } from "./model";

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const MIN = 60_000;

describe("proposal age", () => {
  it.each([
    ["30 seconds", 30_000, "just now"],
    ["one minute", MIN, "1m ago"],
    ["59 minutes", 59 * MIN, "59m ago"],
    ["59 minutes 59 seconds rounds down", 59 * MIN + 59_000, "59m ago"],
    ["60 minutes", 60 * MIN, "1h ago"],
    ["23 hours 59 minutes", (24 * 60 - 1) * MIN, "23h ago"],
    ["25 hours", 25 * 60 * MIN, "1d ago"],
    ["ten days", 10 * 24 * 60 * MIN, "10d ago"],
    ["future time", -5 * MIN, "just now"],
  ])("%s", (_title, ago, want) => {
    expect(proposalAge(NOW - ago, NOW)).toBe(want);
  });

  it("an unreadable time reads just now", () => {
    expect(proposalAge(Number.NaN, NOW)).toBe("just now");
  });
});

describe("kind badge", () => {
  it.each([
    ["skill", "skill", "Proposed skill", "green"],
    ["persona", "persona", "Persona refinement", "amber"],
    ["any other kind", "workflow", "Persona refinement", "amber"],
    ["missing kind", undefined, "Persona refinement", "amber"],
  ])("%s", (_title, kind, label, tone) => {
    expect(kindBadge(kind)).toEqual({ label, tone });
  });
});

describe("reject arguments", () => {
  it.each([
    ["empty reason sends no note", "", { id: "p1" }],
    ["blank reason sends no note", "   ", { id: "p1" }],
    ["reason trimmed", "  too broad ", { id: "p1", note: "too broad" }],
  ])("%s", (_title, reason, want) => {
    expect(rejectArgs("p1", reason)).toEqual(want);
  });
});

describe("card state", () => {
  const run = (events: CardsEvent[], from: CardsState = initialCards) => events.reduce(cardsReducer, from);

  it.each<[string, CardsEvent[], Partial<CardsState>]>([
    [
      "expanding one card collapses the other",
      [
        { type: "toggleExpand", id: "a" },
        { type: "toggleExpand", id: "b" },
      ],
      { expandedId: "b" },
    ],
    [
      "expanding again collapses",
      [
        { type: "toggleExpand", id: "a" },
        { type: "toggleExpand", id: "a" },
      ],
      { expandedId: null },
    ],
    [
      "the reason follows the form to another card",
      [
        { type: "toggleReject", id: "a" },
        { type: "reason", text: "dup" },
        { type: "toggleReject", id: "b" },
      ],
      { rejectOpenId: "b", reason: "dup" },
    ],
    [
      "Reject on the open card closes it and keeps the reason",
      [
        { type: "toggleReject", id: "a" },
        { type: "reason", text: "dup" },
        { type: "toggleReject", id: "a" },
      ],
      { rejectOpenId: null, reason: "dup" },
    ],
    [
      "Cancel closes and clears",
      [{ type: "toggleReject", id: "a" }, { type: "reason", text: "dup" }, { type: "cancelReject" }],
      { rejectOpenId: null, reason: "" },
    ],
    [
      "a successful reject closes and clears",
      [
        { type: "toggleReject", id: "a" },
        { type: "reason", text: "dup" },
        { type: "send", id: "a" },
        { type: "settled", id: "a", closeForm: true },
      ],
      { rejectOpenId: null, reason: "", workingId: null },
    ],
    [
      "a failed reject keeps the form and reason",
      [
        { type: "toggleReject", id: "a" },
        { type: "reason", text: "dup" },
        { type: "send", id: "a" },
        { type: "settled", id: "a", closeForm: false },
      ],
      { rejectOpenId: "a", reason: "dup", workingId: null },
    ],
    [
      "an earlier call settling leaves the newer card's mark",
      [
        { type: "send", id: "a" },
        { type: "send", id: "b" },
        { type: "settled", id: "a", closeForm: false },
      ],
      { workingId: "b" },
    ],
    [
      "a reject settling after the form moved leaves that form alone",
      [
        { type: "toggleReject", id: "a" },
        { type: "send", id: "a" },
        { type: "toggleReject", id: "b" },
        { type: "reason", text: "other" },
        { type: "settled", id: "a", closeForm: true },
      ],
      { rejectOpenId: "b", reason: "other" },
    ],
  ])("%s", (_title, events, want) => {
    expect(run(events)).toMatchObject(want);
  });
});
