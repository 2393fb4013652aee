import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));

const now = Date.now();
const digest = {
  _id: "sr1",
  name: "Monday Exec Digest",
  prompt: "Summarize last week.\nKeep it short.",
  schedule: "weekly:monday:08:30",
  deliveryChannel: "slack",
  enabled: true,
  lastRunAt: now - 2 * 3_600_000,
  lastRunStatus: "success",
  lastResult: "Shipped two things.",
  lastRunError: "an older failure",
};
const recap = {
  _id: "sr2",
  name: "Ops Recap",
  prompt: "Incidents?",
  schedule: "daily:18:00",
  deliveryChannel: "fax",
  enabled: false,
  lastRunStatus: "error",
  lastRunError: "Chat not found",
};

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./AutomationPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  toast.error.mockClear();
  window.sessionStorage.clear();
  backend.answer("scheduledReports:list", [digest, recap]);
});

async function openTab() {
  window.history.replaceState(null, "", "/settings/automation");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Scheduled Reports" }, { timeout: 10_000 });
}

const row = (name: string) => screen.getByRole("listitem", { name });
const form = () => screen.getByRole("form", { name: "Scheduled report" });

describe("Scheduled Reports", () => {
  it("draws each report's badges, schedule, channel and age; only one row's details open, a result before an error", async () => {
    await openTab();
    expect(row("Monday Exec Digest").textContent).toContain("Last run OK");
    expect(row("Monday Exec Digest").textContent).toContain("Every Monday at 08:30 · 💬 Slack · Last run: 2h ago");
    expect(row("Ops Recap").textContent).toContain("Last run failedPaused");
    expect(row("Ops Recap").textContent).toContain("Daily at 18:00 · fax");
    expect(within(row("Ops Recap")).getByRole("switch").getAttribute("aria-label")).toBe("Enable Ops Recap");

    await userEvent.click(within(row("Monday Exec Digest")).getByRole("button", { name: "View last result" }));
    expect(row("Monday Exec Digest").textContent).toContain("Last Result (2h ago)Shipped two things.");
    expect(row("Monday Exec Digest").textContent).not.toContain("an older failure");
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "View last result" }));
    expect(row("Ops Recap").textContent).toContain("Last ErrorChat not found");
    expect(row("Monday Exec Digest").textContent).not.toContain("Shipped two things.");
  });

  it("creates a report with the encoded schedule; Save stays disabled for a blank name; Email shows its note", async () => {
    await openTab();
    await userEvent.click(screen.getByRole("button", { name: "+ New Report" }));
    expect(screen.queryByRole("button", { name: "+ New Report" })).toBeNull();
    await userEvent.type(screen.getByLabelText("Report name"), "   ");
    await userEvent.type(screen.getByLabelText("Report prompt"), "What changed?");
    expect((within(form()).getByRole("button", { name: "Save Report" }) as HTMLButtonElement).disabled).toBe(true);
    await userEvent.type(screen.getByLabelText("Report name"), "Daily");
    await userEvent.click(within(form()).getByRole("button", { name: "Daily" }));
    expect(within(form()).queryByLabelText("Day")).toBeNull();
    await userEvent.selectOptions(within(form()).getByLabelText("Hour"), "07");
    await userEvent.selectOptions(within(form()).getByLabelText("Minute"), "45");
    await userEvent.click(within(form()).getByRole("button", { name: /Email/ }));
    expect(form().textContent).toContain("Email delivery stores the report result in the database.");
    await userEvent.click(within(form()).getByRole("button", { name: "Save Report" }));
    expect(backend.callsOf("scheduledReports:create")).toEqual([
      { name: "   Daily", prompt: "What changed?", schedule: "daily:07:45", deliveryChannel: "email" },
    ]);
    expect(screen.queryByRole("form", { name: "Scheduled report" })).toBeNull();
  });

  it("a failed create shows the error toast and keeps the form with its input", async () => {
    await openTab();
    await userEvent.click(screen.getByRole("button", { name: "+ New Report" }));
    await userEvent.type(screen.getByLabelText("Report name"), "Weekly");
    await userEvent.type(screen.getByLabelText("Report prompt"), "Deals?");
    backend.reject("scheduledReports:create", "Report limit reached");
    await userEvent.click(within(form()).getByRole("button", { name: "Save Report" }));
    expect(toast.error).toHaveBeenCalledWith("Report limit reached");
    expect((screen.getByLabelText("Report name") as HTMLInputElement).value).toBe("Weekly");
    expect((within(form()).getByRole("button", { name: "Save Report" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("an edit starts from the report, hides New Report, and sends the id with the unchanged schedule", async () => {
    await openTab();
    await userEvent.click(within(row("Monday Exec Digest")).getByRole("button", { name: "Edit" }));
    expect(screen.queryByRole("button", { name: "+ New Report" })).toBeNull();
    expect((within(form()).getByLabelText("Minute") as HTMLSelectElement).value).toBe("30");
    await userEvent.click(within(form()).getByRole("button", { name: "Save Report" }));
    expect(backend.callsOf("scheduledReports:update")).toEqual([
      { id: "sr1", name: "Monday Exec Digest", prompt: "Summarize last week.\nKeep it short.", schedule: "weekly:monday:08:30", deliveryChannel: "slack" },
    ]);
  });

  it("Run now reads Running... until the call ends; a failed run and a failed toggle show their toasts", async () => {
    await openTab();
    let fail: (e: Error) => void = () => undefined;
    backend.reply("actions/runScheduledReports:runReportNow", () => new Promise((_r, reject) => (fail = reject)));
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "Run now" }));
    expect((within(row("Ops Recap")).getByRole("button", { name: "Running..." }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => fail(new Error("Chat not found")));
    expect(within(row("Ops Recap")).getByRole("button", { name: "Run now" })).toHaveProperty("disabled", false);
    expect(backend.callsOf("actions/runScheduledReports:runReportNow")).toEqual([{ reportId: "sr2" }]);
    expect(toast.error).toHaveBeenLastCalledWith("Chat not found");

    backend.reject("scheduledReports:toggle", new Error(""));
    await userEvent.click(within(row("Monday Exec Digest")).getByRole("switch"));
    expect(backend.callsOf("scheduledReports:toggle")).toEqual([{ id: "sr1" }]);
    await vi.waitFor(() => expect(toast.error).toHaveBeenLastCalledWith("Failed"));
  });

  it("Delete asks in the row; Cancel keeps it, Confirm sends the id and closes the question at once", async () => {
    await openTab();
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "Delete" }));
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "Cancel" }));
    expect(backend.callsOf("scheduledReports:remove")).toEqual([]);
    backend.reply("scheduledReports:remove", () => new Promise(() => undefined));
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "Delete" }));
    await userEvent.click(within(row("Ops Recap")).getByRole("button", { name: "Confirm" }));
    expect(backend.callsOf("scheduledReports:remove")).toEqual([{ id: "sr2" }]);
    expect(
      within(row("Ops Recap"))
        .getAllByRole("button", { name: /^(Delete|Confirm|Cancel)$/ })
        .map((b) => b.textContent),
    ).toEqual(["Delete"]);
  });

  it("with no reports: the empty state and four examples; an example is created as it stands without a form", async () => {
    backend.answer("scheduledReports:list", []);
    await openTab();
    expect(screen.getByText("No scheduled reports yet.").parentElement!.textContent).toBe(
      "📊No scheduled reports yet.Create one to automatically deliver AI-generated insights on a recurring schedule.",
    );
    const card = screen.getByRole("button", { name: /Monday Team Briefing/ });
    expect(card.textContent).toContain("Every Monday at 08:30 · 💬 Slack");
    expect(screen.getAllByRole("button", { name: /·/ })).toHaveLength(4);
    await userEvent.click(card);
    expect(backend.callsOf("scheduledReports:create")).toEqual([
      {
        name: "Monday Team Briefing",
        prompt: "Summarize last week's completed tasks, current sprint progress, and any blockers the team should know about heading into this week.",
        schedule: "weekly:monday:08:30",
        deliveryChannel: "slack",
      },
    ]);
    expect(screen.queryByRole("form", { name: "Scheduled report" })).toBeNull();
    act(() => backend.loading("scheduledReports:list"));
    expect(screen.getByText("Loading...").getAttribute("aria-busy")).toBe("true");
  });
});
