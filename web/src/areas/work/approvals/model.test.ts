import { afterEach, describe, expect, it, vi } from "vitest";
import { parseUnifiedDiff } from "./diff";
import { keyAction, notifiesOnCount, prettyJson, requesterDisplayName, respondedViaBadge, waitingTime, withTimeout, TIMEOUT_TEXT } from "./model";
import { composeStepNote, parsePlanSteps } from "./planSteps";

describe("parsePlanSteps", () => {
  it("reads bold titles and indented continuations", () => {
    expect(parsePlanSteps("1. **Set up**\n2. Deploy\n   then watch the graphs")).toEqual([
      { step: 1, title: "Set up", description: "" },
      { step: 2, title: "Deploy", description: "then watch the graphs" },
    ]);
  });
  it("drops lines before the first step, blanks and headings; indented numbers start no step", () => {
    expect(parsePlanSteps("## Plan\nIntro\n\n1. One\n# note\n  2. nested\nmore\n\n3. Three")).toEqual([
      { step: 1, title: "One", description: "2. nested\nmore" },
      { step: 3, title: "Three", description: "" },
    ]);
  });
  it.each([
    ["no numbered lines", "Just do it\n- a"],
    ["empty", ""],
    ["a number without a blank", "1.Go"],
  ])("%s → no steps", (_t, c) => expect(parsePlanSteps(c)).toEqual([]));
});

describe("composeStepNote", () => {
  const steps = parsePlanSteps("1. A\n2. B\n3. C");
  it.each([
    ["2 skipped with a note", [1, 3], "  keep it small ", 'Approved steps: 1, 3\nSkipped steps: 2\nUser notes: "keep it small"'],
    ["only step 1", [1, 2, 3].filter((n) => n === 1), "", "Approved steps: 1\nSkipped steps: 2, 3"],
    ["all", [1, 2, 3], "", "Approved steps: 1, 2, 3"],
    ["none, blank note", [], "  ", "Skipped steps: 1, 2, 3"],
  ])("%s", (_t, sel, note, text) => expect(composeStepNote(steps, new Set(sel), note)).toBe(text));
});

describe("parseUnifiedDiff", () => {
  it("reads a git diff: path, counts and numbers", () => {
    const [file] = parseUnifiedDiff("diff --git a/x.ts b/src/x.ts\nindex 1..2\n--- a/x.ts\n+++ b/src/x.ts\n@@ -3,2 +3,3 @@ fn\n keep\n-old\n+new\n+more");
    expect(file!.path).toBe("src/x.ts");
    expect([file!.additions, file!.deletions]).toEqual([2, 1]);
    expect(file!.hunks[0]!.lines).toEqual([
      { type: "context", content: "keep", oldLine: 3, newLine: 3 },
      { type: "remove", content: "old", oldLine: 4 },
      { type: "add", content: "new", newLine: 4 },
      { type: "add", content: "more", newLine: 5 },
    ]);
  });
  it("a hunk at 10 without a git header gives one file with no path, first context line 10/10", () => {
    const files = parseUnifiedDiff("@@ -10,2 +10,2 @@\n same\n-a\n+b");
    expect(files).toHaveLength(1);
    expect(files[0]!.path).toBe("");
    expect(files[0]!.hunks[0]!.header).toBe("@@ -10,2 +10,2 @@");
    expect(files[0]!.hunks[0]!.lines[0]).toEqual({ type: "context", content: "same", oldLine: 10, newLine: 10 });
  });
  it.each([
    ["a header of another form", "diff --git something\n+x", "unknown"],
    ["lines before any header", "+x\n y", ""],
  ])("%s", (_t, c, path) => expect(parseUnifiedDiff(c)[0]!.path).toBe(path));
  it("headers only: each line classified by its start, numbered by position, no counts", () => {
    expect(parseUnifiedDiff("--- a/x\n+++ b/x")).toEqual([
      {
        path: "",
        additions: 0,
        deletions: 0,
        hunks: [
          {
            header: "",
            lines: [
              { type: "context", content: "--- a/x", oldLine: 1, newLine: 1 },
              { type: "context", content: "+++ b/x", oldLine: 2, newLine: 2 },
            ],
          },
        ],
      },
    ]);
  });
  it("an unreadable hunk header starts the counters at 0", () =>
    expect(parseUnifiedDiff("@@ what @@\n x")[0]!.hunks[0]!.lines[0]).toMatchObject({ oldLine: 0, newLine: 0 }));
});

describe("requesterDisplayName and respondedViaBadge", () => {
  const agents = [{ agentId: "kavi", name: "Kavi" }];
  it.each([
    ["human", "You"],
    ["human-telegram", "You"],
    ["human-slack", "You"],
    ["system", "System"],
    ["kavi", "Kavi"],
    ["ghost", "ghost"],
  ])("%s → %s", (actor, name) => expect(requesterDisplayName(actor, agents)).toBe(name));
  it.each([
    ["telegram by channel", { respondedVia: "telegram", status: "approved" }, "via Telegram"],
    ["telegram by responder", { respondedBy: "human-telegram", status: "approved" }, "via Telegram"],
    ["slack", { respondedVia: "slack", status: "rejected" }, "via Slack"],
    ["the app", { respondedBy: "human", status: "approved" }, "via App"],
    ["pending with a responder", { respondedBy: "human", status: "pending" }, null],
    ["nothing", { status: "approved" }, null],
  ])("%s", (_t, a, label) => expect(respondedViaBadge(a)?.label ?? null).toBe(label));
});

describe("waiting time, notifications, keys", () => {
  it.each([
    ["45 s", 45_000, "45s"],
    ["75 s", 75_000, "1m 15s"],
    ["2 h", 7_200_000, "120m 0s"],
    ["in the future", -5_000, "0s"],
  ])("%s", (_t, ago, text) => expect(waitingTime(1_000_000 - ago, 1_000_000)).toBe(text));

  it.each([
    [0, 3, true],
    [3, 2, false],
    [2, 3, true],
    [2, 2, false],
  ])("%s → %s notifies: %s", (a, b, n) => expect(notifiesOnCount(a, b)).toBe(n));

  const k = (key: string, more: Partial<Parameters<typeof keyAction>[0]> = {}) => ({
    key,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    fromEditable: false,
    ...more,
  });
  const on = { pendingSelected: true, fullscreen: false };
  it.each([
    ["a", k("a"), on, "approve"],
    ["Shift+A", k("A"), on, "approve"],
    ["r", k("r"), on, "reject"],
    ["e", k("E"), on, "edit"],
    ["f", k("f"), on, "fullscreen"],
    ["Ctrl+R", k("r", { ctrlKey: true }), on, null],
    ["Meta+R", k("r", { metaKey: true }), on, null],
    ["Alt+A", k("a", { altKey: true }), on, null],
    ["r in a text field", k("r", { fromEditable: true }), on, null],
    ["nothing selected", k("a"), { pendingSelected: false, fullscreen: false }, null],
    ["Escape in full screen", k("Escape"), { pendingSelected: false, fullscreen: true }, "exitFullscreen"],
    ["Escape otherwise", k("Escape"), on, null],
    ["another key", k("x"), on, null],
  ])("%s", (_t, key, state, action) => expect(keyAction(key, state)).toBe(action));

  it.each([
    ["parses", '{"a":1}', '{\n  "a": 1\n}'],
    ["does not parse", "{a:", "{a:"],
  ])("JSON that %s", (_t, c, out) => expect(prettyJson(c)).toBe(out));
});

describe("withTimeout", () => {
  afterEach(() => vi.useRealTimers());
  it("fails with the time-out text after 15 s, and passes an earlier answer on", async () => {
    vi.useFakeTimers();
    const late = withTimeout(new Promise(() => {}));
    const check = expect(late).rejects.toThrow(TIMEOUT_TEXT);
    await vi.advanceTimersByTimeAsync(15_000);
    await check;
    await expect(withTimeout(Promise.resolve(7))).resolves.toBe(7);
  });
});
