import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { AccountHealth, CampaignStats, GrowthAction, GrowthCampaign } from "../../../frame/backend";

// The growth campaigns page against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: GrowthCampaignsPanel } = await import("./GrowthCampaignsPanel");

const campaign = (id: string, status: string): GrowthCampaign => ({
  _id: id,
  name: `C ${id}`,
  objective: "o",
  platforms: ["reddit", "x"],
  targets: [],
  status,
});
const stats = (campaignId: string, patch: Partial<CampaignStats>): CampaignStats => ({
  campaignId,
  total: 3,
  research: 1,
  replies: 1,
  posts: 1,
  awaiting: 2,
  failed: 1,
  ...patch,
});
const actions: GrowthAction[] = [
  { _id: "g1", kind: "crosspost", platform: "x", status: "awaiting_approval", targetUrl: "https://x.test/t" },
  {
    _id: "g2",
    kind: "research",
    platform: "reddit",
    status: "done",
    resultUrl: "javascript:alert(1)",
    findings: [{ score: 0.5, url: "https://r.test/1", title: "Thread" }, { url: "https://r.test/2" }],
  },
];
const accounts: AccountHealth[] = [{ accountId: "a1", label: "Founder", platform: "reddit", status: "flagged", actionsLast24h: 2, karma: 120 }];
const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
const rowOf = (id: string) => screen.getAllByTestId("campaign").find((r) => r.textContent?.includes(`C ${id}`))!;

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("growthCampaigns:listCampaigns", [campaign("a", "active"), campaign("s", "stopped")]);
  backend.answer("growthCampaigns:listCampaignStats", [
    stats("a", { lastResultUrl: "javascript:alert(1)" }),
    stats("s", { total: 0, lastResultUrl: "https://x.test" }),
  ]);
  backend.answer("growthCampaigns:getGrowthTos", { acknowledged: false });
  backend.answer("growthGuardrails:getKillSwitch", { on: false });
  backend.answer("growthGuardrails:listAccountHealth", accounts);
  backend.answer("growthCampaigns:listActions", actions);
  backend.answer("publishingAccounts:list", [
    { _id: "p1", label: "Medium", platform: "medium" },
    { _id: "p2", label: "LinkedIn", platform: "linkedin" },
  ]);
});

describe("growth campaigns page", () => {
  it("flips the kill switch without asking and shows its banner while on", () => {
    render(<GrowthCampaignsPanel />);
    fireEvent.click(screen.getByTitle("Instantly pause ALL campaigns"));
    expect(backend.callsOf("growthGuardrails:setKillSwitch")).toEqual([{ on: true }]);
    expect(screen.queryByRole("alert")).toBeNull();
    act(() => backend.answer("growthGuardrails:getKillSwitch", { on: true }));
    expect(screen.getByRole("alert").textContent).toBe("🛑 Global kill-switch is ON — no campaign will post or reply until you resume.");
    expect(screen.getByTitle("Instantly pause ALL campaigns").textContent).toBe("⏸ All campaigns paused — Resume");
  });

  it("gates the form behind the terms, then sends the payload and closes; a failed create says why and keeps what was typed", async () => {
    render(<GrowthCampaignsPanel />);
    fireEvent.click(screen.getByRole("button", { name: "+ New campaign" }));
    const go = screen.getByRole("button", { name: "I understand — continue" }) as HTMLButtonElement;
    expect(go.disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(go);
    expect(backend.callsOf("growthCampaigns:acknowledgeGrowthTos")).toEqual([{}]);
    act(() => backend.answer("growthCampaigns:getGrowthTos", { acknowledged: true }));

    fireEvent.change(screen.getByPlaceholderText("Promote Druvo to SaaS founders"), { target: { value: "Launch" } });
    fireEvent.change(screen.getByPlaceholderText(/multi-agent command center/), { target: { value: "Reach founders" } });
    const create = screen.getByRole("button", { name: "Create campaign (starts as draft)" }) as HTMLButtonElement;
    fireEvent.click(screen.getByRole("button", { name: "reddit" }));
    expect(create.disabled).toBe(true);
    for (const name of ["medium", "reddit", "LinkedIn · linkedin", "Medium · medium"]) fireEvent.click(screen.getByRole("button", { name }));
    fireEvent.change(screen.getByPlaceholderText("r/SaaS, r/startups, r/Entrepreneur"), { target: { value: " r/SaaS , ,r/startups" } });
    fireEvent.change(screen.getByLabelText("Budget cap ($/mo)"), { target: { value: "0" } });
    backend.failNext("growthCampaigns:createCampaign", "Campaign limit reached");
    fireEvent.click(create);
    await flush();
    expect(toasts.errors()).toEqual(["Failed: Campaign limit reached"]);
    expect((screen.getByPlaceholderText("Promote Druvo to SaaS founders") as HTMLInputElement).value).toBe("Launch");
    backend.reply("growthCampaigns:createCampaign", "c9");
    fireEvent.click(create);
    await flush();
    expect(backend.callsOf("growthCampaigns:createCampaign").at(-1)).toEqual({
      name: "Launch",
      objective: "Reach founders",
      platforms: ["medium", "reddit"],
      targets: ["r/SaaS", "r/startups"],
      accountIds: ["p2", "p1"],
      guardrails: { budgetUsd: 50, requireApproval: true },
    });
    expect(screen.queryByRole("form", { name: "New campaign" })).toBeNull();
  });

  it("offers Activate or Pause by status, the stats line only with actions, and a non-web result address as text", () => {
    render(<GrowthCampaignsPanel />);
    fireEvent.click(within(rowOf("s")).getByRole("button", { name: "▶ Activate" }));
    fireEvent.click(within(rowOf("a")).getByRole("button", { name: "⏸ Pause" }));
    expect(backend.callsOf("growthCampaigns:setCampaignStatus")).toEqual([
      { id: "s", status: "active" },
      { id: "a", status: "paused" },
    ]);
    expect(within(rowOf("s")).queryByTestId("campaign-stats")).toBeNull();
    const line = within(rowOf("a")).getByTestId("campaign-stats");
    expect(line.textContent).toBe("1 researched · 1 replies · 1 posts· 2 ⏳ awaiting· 1 failed· javascript:alert(1)");
    expect(within(line).queryByRole("link")).toBeNull();
  });

  it("opens one feed at a time, prices and decides a waiting action, and links findings", () => {
    render(<GrowthCampaignsPanel />);
    fireEvent.click(within(rowOf("a")).getByRole("button", { name: "View feed" }));
    fireEvent.click(within(rowOf("s")).getByRole("button", { name: "View feed" }));
    expect(within(rowOf("a")).queryByTestId("campaign-feed")).toBeNull();
    const feed = within(rowOf("s")).getByTestId("campaign-feed");
    expect(backend.subscriptions.filter((s) => s.name === "growthCampaigns:listActions").at(-1)?.args).toEqual({ campaignId: "s", limit: 40 });
    const [waiting, done] = within(feed).getAllByTestId("growth-action");
    expect(within(waiting!).getByTitle("Estimated AI-Browse cost for this action").textContent).toBe("spends ~$0.05");
    fireEvent.click(within(waiting!).getByRole("button", { name: "Reject" }));
    expect(backend.callsOf("growthCampaigns:decideAction")).toEqual([{ actionId: "g1", approve: false }]);
    expect(within(done!).getByTestId("action-result").textContent).toBe("↗ javascript:alert(1)");
    expect(
      within(done!)
        .getAllByTestId("finding")
        .map((f) => f.textContent),
    ).toEqual(["0.50Thread", "—https://r.test/2"]);
    expect(within(done!).getByRole("link", { name: "Thread" }).getAttribute("href")).toBe("https://r.test/1");
  });

  it("records an account's karma with the empty age left out, and clears a flag", async () => {
    render(<GrowthCampaignsPanel />);
    const row = screen.getByTestId("account-health");
    expect(row.textContent).toContain("reddit · flagged · 2/24h");
    expect(row.textContent).toContain("⚠ not warmed");
    const save = within(row).getByRole("button", { name: "Save" }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    expect((within(row).getByLabelText("karma of Founder") as HTMLInputElement).value).toBe("120");
    fireEvent.change(within(row).getByLabelText("karma of Founder"), { target: { value: "150" } });
    fireEvent.click(save);
    await flush();
    expect(backend.callsOf("growthGuardrails:setAccountWarmup")).toEqual([{ accountId: "a1", karma: 150 }]);
    fireEvent.click(within(row).getByRole("button", { name: "clear" }));
    expect(backend.callsOf("growthGuardrails:clearAccountFlag")).toEqual([{ accountId: "a1" }]);
  });
});
