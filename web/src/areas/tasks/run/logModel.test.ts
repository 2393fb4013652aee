import { describe, expect, it } from "vitest";
import { detectBackendLabel, entryAskedExpanded, isReviewLikeLog, logEntryView, pipelinePhases, planChoice } from "./logModel";

describe("detectBackendLabel", () => {
  it.each([
    ["codex", "running codex now", "Codex"],
    ["grok", "[Grok] hi", "Grok"],
    ["kimi", "kimi wrote", "Kimi Code"],
    ["claude code", "via Claude Code", "Claude Code"],
    ["backend=cli", "start backend=cli", "Claude Code"],
    ["phase … cli on one line", "Phase 2 using cli", "Claude Code"],
    ["phase and cli on different lines", "Phase 2\nusing cli", undefined],
    ["gemini", "gemini says", "Gemini"],
    ["opencode", "opencode run", "OpenCode"],
    ["hermes", "hermes done", "Duvoviride"],
    ["first match wins", "grok then codex", "Codex"],
    ["a word inside another", "codexes", undefined],
    ["nothing", "", undefined],
  ])("%s", (_title, text, label) => expect(detectBackendLabel(text)).toBe(label));
});

const long = (s: string) => s + " ".repeat(90);

describe("isReviewLikeLog", () => {
  it.each([
    ["soft fail", { content: "x", metadata: { softFail: true } }, true],
    ["kind review", { content: "x", metadata: { kind: "review" } }, true],
    ["long NEEDS_WORK", { content: long("needs_work here") }, true],
    ["short NEEDS_WORK", { content: "NEEDS_WORK" }, false],
    ["long pipeline review heading", { content: long("##   Pipeline Review") }, true],
    ["long warning finished", { content: long("⚠️ Finished with issues") }, true],
    ["long plain text", { content: long("all fine") }, false],
    ["no content", {}, false],
  ])("%s", (_title, entry, flag) => expect(isReviewLikeLog(entry)).toBe(flag));
});

describe("pipelinePhases", () => {
  const e = (content: string, type = "status") => ({ type, content });
  it.each([
    [
      "plan, implement with codex, pass → all done",
      [e("Phase 1/3 PLAN"), e("Phase 2/3 IMPLEMENT with codex"), e("verify PASS")],
      { phases: { plan: "done", implement: "done", verify: "done" }, backend: "Codex", summary: "Pipeline finished" },
    ],
    [
      "NEEDS_WORK after verify, kept by a later completion",
      [e("✅ Phase VERIFY"), e("NEEDS_WORK"), e("done", "completion")],
      { phases: { plan: "pending", implement: "pending", verify: "issue" }, summary: "Verify: needs work" },
    ],
    [
      "an error holding NEEDS_WORK sets no Failed",
      [e(long("NEEDS_WORK: tests"), "error")],
      { phases: { plan: "pending", implement: "pending", verify: "issue" }, summary: "Verify: needs work" },
    ],
    [
      "a plain error fails",
      [e("Phase PLAN:"), e("crash", "error")],
      { phases: { plan: "active", implement: "pending", verify: "pending" }, summary: "Failed" },
    ],
    [
      "completion settles active phases",
      [e("Phase 1/3 PLAN"), e("", "completion")],
      { phases: { plan: "done", implement: "pending", verify: "pending" }, summary: "Completed" },
    ],
    ["nothing", [], { phases: { plan: "pending", implement: "pending", verify: "pending" } }],
  ])("%s", (_title, entries, view) => expect(pipelinePhases(entries)).toEqual(view));

  it("an entry without content reads as empty", () => {
    expect(pipelinePhases([{ type: "status" }]).phases.plan).toBe("pending");
  });
});

describe("LogEntry display", () => {
  it.each([
    [
      "[Grok] stdout → stream with the Grok chip",
      { type: "stdout", content: "[Grok] hello" },
      false,
      { displayType: "stream", backend: "Grok", startsExpanded: true },
    ],
    [
      "1,500-character stdout is long, expanded, folds at 900",
      { type: "stdout", content: "x".repeat(1500) },
      false,
      { long: true, startsExpanded: true, collapsedText: `${"x".repeat(900)}…` },
    ],
    ["1,000-character stdout is not long", { type: "stdout", content: "x".repeat(1000) }, false, { long: false }],
    [
      "500-character status outside the last three folds at 400",
      { type: "status", content: "y".repeat(500) },
      false,
      { long: true, startsExpanded: false, collapsedText: `${"y".repeat(400)}…` },
    ],
    ["review-like error is drawn as a review", { type: "error", content: long("NEEDS_WORK") }, false, { displayType: "review", startsExpanded: true }],
    ["progressType replaces the type", { type: "status", content: "x", metadata: { progressType: "thinking" } }, false, { displayType: "thinking" }],
    ["unknown type drawn as status", { type: "mystery", content: "x" }, false, { style: { label: "STATUS", hue: "neutral" } }],
  ])("%s", (_title, entry, expanded, view) => expect(logEntryView(entry, expanded)).toMatchObject(view));

  it("the last three, completions and thinking entries start expanded", () => {
    const entries = ["status", "completion", "thinking", "status", "status", "status", "status"].map((type) => ({ type }));
    expect(entries.map((_, i) => entryAskedExpanded(entries, i))).toEqual([false, true, true, false, true, true, true]);
  });
});

describe("plan card choice", () => {
  const plan = (_id: string, status: string, content: string, updatedAt?: number) => ({ _id, type: "plan", status, content, updatedAt });
  it.each([
    ["two pending → the first", [plan("a", "pending", "A"), plan("b", "pending", "B")], null, { pending: "a", text: "A", source: "pending" }],
    ["fallback only → from run", [], "Fallback", { pending: undefined, text: "Fallback", source: "fallback" }],
    [
      "the newest decided plan",
      [plan("o", "approved", "Old", 1), plan("n", "rejected", "New", 5)],
      null,
      { pending: undefined, text: "New", source: "decided" },
    ],
    ["another type is no plan", [{ _id: "d", type: "deploy", status: "pending", content: "x" }], "F", { pending: undefined, text: "F", source: "fallback" }],
  ])("%s", (_title, approvals, fallback, want) => {
    const c = planChoice(approvals, fallback)!;
    expect({ pending: c.pending?._id, text: c.text, source: c.source }).toEqual(want);
  });
  it("neither → nothing", () => expect(planChoice([], "  ")).toBeNull());
});
