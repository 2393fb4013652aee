import { afterEach, describe, expect, it } from "vitest";
import { isBannerKindEnabled, readDesktopNotifPrefs, bannerTarget, NOTIF_PREFS_KEY } from "./notifications";
import { approvalBanners, cliAuthBanners, taskBanners, type WatchedTask } from "./notificationDiff";

afterEach(() => window.localStorage.clear());

describe("banner switches", () => {
  it.each([
    [null, "approval", true],
    [null, "task_complete", false],
    [null, "unknown_kind", false],
    ['{"approval":false}', "approval", false],
    ['{"approval":0}', "approval", true],
    ['{"task_failed":true}', "task_failed", true],
    ['{"task_failed":"yes"}', "task_failed", false],
    ["not json", "question", true],
    ["not json", "info", false],
    ["[true]", "approval", true],
  ])("stored %s: %s → %s", (stored, kind, want) => {
    if (stored !== null) window.localStorage.setItem(NOTIF_PREFS_KEY, stored);
    expect(isBannerKindEnabled(kind, readDesktopNotifPrefs())).toBe(want);
  });
  it("a click target prefers href, then the task", () => {
    expect(bannerTarget({ title: "t", body: "", href: "#approvals", taskId: "x" })).toBe("approvals");
    expect(bannerTarget({ title: "t", body: "", taskId: "x" })).toBe("task/x");
    expect(bannerTarget({ title: "t", body: "" })).toBeNull();
  });
});

describe("watcher diff", () => {
  const task = (id: string, status: string, extra: Partial<WatchedTask> = {}): WatchedTask => ({ _id: id, status, title: `T${id}`, ...extra });

  it("announces new approvals once, cutting the body to 140 characters", () => {
    const long = "x".repeat(500);
    const first = approvalBanners(
      [
        { _id: "a", type: "plan", proposedAction: long, taskId: "t1" },
        { _id: "b", proposedAction: "" },
        { _id: "c", taskTitle: "Fix login" },
      ],
      new Set(),
      {},
    );
    expect(first.banners.map((b) => [b.title, b.body.length, b.body.slice(0, 9)])).toEqual([
      ["Plan ready for review", 140, "xxxxxxxxx"],
      ["Approval needed", 0, ""],
      ["Approval needed", 9, "Fix login"],
    ]);
    expect(first.banners[0]).toMatchObject({ kind: "approval", taskId: "t1", href: "#approvals" });
    const again = approvalBanners([{ _id: "a" }, { _id: "d" }], first.seen, {});
    expect(again.banners).toHaveLength(1);
    expect(approvalBanners([{ _id: "e" }], new Set(), { approval: false }).banners).toEqual([]);
  });

  it("first-seen tasks are silent; status changes follow the switches", () => {
    const start = taskBanners([task("1", "done"), task("2", "in_progress"), task("3", "in_progress"), task("4", "todo")], new Map(), {});
    expect(start.banners).toEqual([]);
    const next = taskBanners(
      [task("1", "done"), task("2", "done"), task("3", "failed", { lastError: "boom" }), task("4", "review_required"), task("5", "failed")],
      start.statuses,
      {},
    );
    expect(next.banners.map((b) => b.title)).toEqual(["T4 needs review"]);
    expect(next.banners[0]).toMatchObject({ href: "#task/4", taskId: "4", body: "An agent paused — review and decide next step." });
    const on = taskBanners([task("2", "done"), task("3", "failed", { lastError: "boom" }), task("4", "cancelled")], start.statuses, {
      task_complete: true,
      task_failed: true,
    });
    expect(on.banners.map((b) => [b.title, b.body])).toEqual([
      ["Done: T2", "Agent finished — open to see result."],
      ["Failed: T3", "boom"],
      ["Cancelled: T4", "Task was cancelled."],
    ]);
    expect(on.statuses.has("1")).toBe(false);
  });

  it("a tool going from signed in to signed out raises one banner", () => {
    const first = cliAuthBanners({ claude: true }, null, {});
    expect(first.banners).toEqual([]);
    const out = cliAuthBanners({ claude: false, codex: false }, first.flags, {});
    expect(out.banners).toEqual([
      { title: "claude CLI logged out", body: "Re-login to keep claude running. Open Settings → Execution.", kind: "cli_auth", href: "#settings/execution" },
    ]);
    expect(cliAuthBanners(undefined, out.flags, {}).flags).toBe(out.flags);
    expect(cliAuthBanners({ claude: false }, { claude: true, codex: false, gemini: false, grok: false }, { cli_auth: false }).banners).toEqual([]);
  });
});
