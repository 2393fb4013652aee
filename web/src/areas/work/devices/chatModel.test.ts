import { describe, expect, it } from "vitest";
import { activeJobs, agentsOnline, answerTaskRow, channelCard, conversation, crawlProgress, recentJobs, statusText } from "./chatModel";

describe("chatTaskTransitions under an answer", () => {
  const tasks = [
    { _id: "t", status: "testing" },
    { _id: "w", status: "weird" },
    { _id: "p", status: "in_progress" },
  ];
  it.each([
    ["testing", "t", ["Submit for Review → review", "Back to Dev → in_progress"]],
    ["in progress", "p", ["Submit for Review → review", "Complete → done"]],
    ["a status outside the table", "w", null],
    ["a task missing from the list", "gone", null],
    ["no task", undefined, null],
  ])("%s", (_t, id, buttons) => {
    const row = answerTaskRow(id, tasks);
    expect(row ? row.transitions.map((b) => `${b.label} → ${b.to}`) : null).toEqual(buttons);
  });
  it("shows in_progress as in progress", () => expect(statusText("in_progress")).toBe("in progress"));
  it("does not treat inherited names as statuses", () => expect(answerTaskRow("x", [{ _id: "x", status: "constructor" }])).toBeNull());
});

describe("side column", () => {
  it.each([
    ["150 of 100 → full", { pagesIndexed: 150, pagesFound: 100 }, 100],
    ["40 of 100", { pagesIndexed: 40, pagesFound: 100 }, 40],
    ["nothing indexed yet", { pagesFound: 10 }, 0],
    ["0 found → no bar", { pagesIndexed: 5, pagesFound: 0 }, null],
    ["not counted → no bar", {}, null],
  ])("crawl progress: %s", (_t, s, p) => expect(crawlProgress(s)).toBe(p));

  it("counts jobs and agents", () => {
    const src = ["completed", "crawling", "failed", "pending", "completed", "completed", "paused"].map((status, i) => ({
      _id: `s${i}`,
      name: `S${i}`,
      url: "",
      sourceType: "",
      status,
    }));
    expect(activeJobs(src).map((s) => s._id)).toEqual(["s1", "s3"]);
    expect(recentJobs(src).map((s) => s._id)).toEqual(["s0", "s2", "s4"]);
    expect(agentsOnline([{ status: "online" }, { status: "busy" }, { status: "offline" }, {}])).toBe(3);
  });

  it.each([
    ["none configured", [], { connected: false, errors: 0 }],
    ["switched off", [{ _id: "c", channel: "telegram", enabled: false, lastDeliveredAt: 5, deliveryErrors: 1 }], { connected: false, errors: 1 }],
    [
      "connected",
      [{ _id: "c", channel: "telegram", enabled: true, lastDeliveredAt: 5, deliveryErrors: 2 }],
      { connected: true, lastDeliveredAt: 5, errors: 2 },
    ],
  ])("telegram card: %s", (_t, channels, card) => expect(channelCard(channels, "telegram")).toEqual(card));

  it("shows the newest feed message last", () => {
    expect(
      conversation([
        { _id: "b", fromAgentId: "x", content: "", timestamp: 2 },
        { _id: "a", fromAgentId: "x", content: "", timestamp: 1 },
      ]).map((m) => m._id),
    ).toEqual(["a", "b"]);
  });
});
