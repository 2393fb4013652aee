import { describe, expect, it } from "vitest";
import { budgetArgs, budgetBar, canSaveBudget, emptyBudgetForm, todayLine } from "./costModel";
import { compactCount, formatSpend, formatUsd, isLowBalance, ledgerDelta, ledgerKindLabel, spendAndBurn, stackedBars, triggerLabel } from "./usageFormat";

describe("amounts and counts", () => {
  it.each([
    ["zero", 0, "$0.0000", "0c"],
    ["half a dollar", 0.5, "$0.500", "50c"],
    ["no grouping in dollars", 1234.5, "$1234.50", "123,450c"],
  ])("%s", (_t, amount, dollars, credits) => {
    expect(formatUsd(amount)).toBe(dollars);
    expect(formatSpend(amount, "dollars")).toBe(dollars);
    expect(formatSpend(amount, "credits", "en-US")).toBe(credits);
  });
  it.each([
    [999, "999"],
    [1000, "1.0K"],
    [1_500_000, "1.5M"],
  ])("compactCount(%d)", (n, text) => expect(compactCount(n)).toBe(text));
});

describe("overview figures", () => {
  it.each([
    ["99 of 1,000 is low", 99, true],
    ["exactly 10 % is not", 100, false],
  ])("%s", (_t, balance, low) => expect(isLowBalance(balance, 1000)).toBe(low));

  it("burns the 24h total as is and the 7d total over 7 days whatever the rows", () => {
    const rows = [{ totalCost: 3 }, { totalCost: 4 }];
    expect(spendAndBurn(rows, "24h")).toEqual({ total: 7, burn: 7 });
    expect(spendAndBurn(rows, "7d")).toEqual({ total: 7, burn: 1 });
    expect(spendAndBurn(undefined, "30d")).toEqual({ total: 0, burn: 0 });
  });

  it("stacks threads under scheduled on one scale of at least 1", () => {
    expect(
      stackedBars([
        { date: "2026-03-01", threads: 0, scheduled: 0.5 },
        { date: "2026-03-02", threads: 0.2, scheduled: 0.1 },
      ]),
    ).toEqual([
      { date: "2026-03-01", total: 0.5, threads: 0, scheduled: 0.5 },
      { date: "2026-03-02", total: expect.closeTo(0.3), threads: 0.2, scheduled: 0.1 },
    ]);
    const [big, small] = stackedBars([
      { date: "a", threads: 6, scheduled: 2 },
      { date: "b", threads: 0, scheduled: 4 },
    ]);
    expect([big!.threads, big!.scheduled, small!.scheduled]).toEqual([0.75, 0.25, 0.5]);
  });

  it.each([
    ["zero delta is a green plus", 0, { text: "+0", debit: false }],
    ["grant", 10000, { text: "+10,000", debit: false }],
    ["spend", -3120, { text: "-3,120", debit: true }],
  ])("ledger: %s", (_t, delta, shown) => expect(ledgerDelta(delta, "en-US")).toEqual(shown));

  it("labels ledger kinds and triggers", () => {
    expect(ledgerKindLabel("monthly_grant")).toBe("Monthly Grant");
    expect(triggerLabel({ type: "event", eventType: "issue.created" })).toBe("event: issue.created");
    expect(triggerLabel({ type: "schedule", schedule: "0 2 * * *" })).toBe("0 2 * * *");
    expect(triggerLabel({ type: "webhook" })).toBe("webhook");
  });
});

describe("cost dashboard", () => {
  it("lists today's sources only with two or more", () => {
    expect(todayLine({ api: 1.5 })).toBeNull();
    expect(todayLine({ api: 1.5, "claude-code-cli": 0.25, "codex-cli": 0.005 })).toBe("API: $1.50 / CLI: $0.250 / Codex: $0.0050");
  });

  it.each([
    [
      "85 % unflagged is amber without a badge",
      { percentUsed: 85, isOverBudget: false, isNearLimit: false, pauseOnExceed: false },
      { width: 85, tone: "amber", percent: "85.0%", badges: [] },
    ],
    [
      "130 % over is full red",
      { percentUsed: 130, isOverBudget: true, isNearLimit: true, pauseOnExceed: true },
      { width: 100, tone: "red", percent: "130.0%", badges: ["Over budget", "Auto-pause"] },
    ],
    [
      "60 % is yellow",
      { percentUsed: 60, isOverBudget: false, isNearLimit: true, pauseOnExceed: false },
      { width: 60, tone: "yellow", percent: "60.0%", badges: ["Near limit"] },
    ],
    [
      "below 60 % is green",
      { percentUsed: 59.9, isOverBudget: false, isNearLimit: false, pauseOnExceed: false },
      { width: 59.9, tone: "green", percent: "59.9%", badges: [] },
    ],
  ])("budget bar: %s", (_t, budget, bar) => expect(budgetBar(budget)).toEqual(bar));

  it("drops an agent chosen before switching to weekly, and turns 80 into 0.8", () => {
    expect(budgetArgs({ ...emptyBudgetForm, type: "weekly", agentId: "kavi", limit: "20" })).toEqual({
      type: "weekly",
      limitUsd: 20,
      alertThreshold: 0.8,
      pauseOnExceed: false,
    });
    expect(budgetArgs({ ...emptyBudgetForm, type: "per_agent", agentId: "kavi", limit: "5.5", threshold: 65, pauseOnExceed: true })).toEqual({
      type: "per_agent",
      scope: "kavi",
      limitUsd: 5.5,
      alertThreshold: 0.65,
      pauseOnExceed: true,
    });
  });

  it.each([
    ["empty", "", false],
    ["zero", "0", false],
    ["negative", "-1", false],
    ["positive", "0.01", true],
  ])("a %s limit can save: %s", (_t, limit, ok) => expect(canSaveBudget({ ...emptyBudgetForm, limit })).toBe(ok));
});
