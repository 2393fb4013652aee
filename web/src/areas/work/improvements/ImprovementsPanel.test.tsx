import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import ImprovementsPanel from "./ImprovementsPanel";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 }); // role queries over the whole page are slow in jsdom under load
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { toasts } = await import("../../../test/toastMock");

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const MIN = 60_000;
const proposals = [
  {
    _id: "p1",
    kind: "skill",
    title: "Skill: write migrations",
    rationale: "Did 4 migrations",
    body: "Step 1\nStep 2",
    agentId: "kavi",
    createdAt: NOW - 59 * MIN,
  },
  {
    _id: "p2",
    kind: "persona",
    title: "Ask for screenshots",
    rationale: "Three reviews sent back",
    body: "Ask for screenshots.",
    agentId: "rhea",
    createdAt: NOW - 25 * 60 * MIN,
  },
  { _id: "p3", kind: "workflow", title: "Odd kind", rationale: "r", body: "b", agentId: "sol", createdAt: NOW + 5 * MIN },
];

const card = (title: string) => within(screen.getByRole("listitem", { name: title }));

function deferred() {
  let resolve!: () => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  backend.reset();
  toasts.reset();
});
afterEach(() => vi.useRealTimers());

describe("ImprovementsPanel", () => {
  it("shows a loading placeholder until the list arrives, then the empty texts", () => {
    render(<ImprovementsPanel />);
    expect(screen.getByTestId("page-improvements").getAttribute("aria-busy")).toBe("true");
    expect(screen.queryByText("Improvements")).toBeNull();
    act(() => backend.answer("agentProposals:listPending", []));
    expect(screen.getByRole("heading", { name: "Improvements" }).textContent).toBe("Improvements");
    expect(screen.getByText("Nothing to review").textContent).toBe("Nothing to review");
    expect(screen.getByText(/after 3\+ similar tasks/).textContent).toContain("persona refinements (after a week of approval feedback) here.");
  });

  it("draws each card with its badge, agent, age and rationale", () => {
    backend.answer("agentProposals:listPending", proposals);
    render(<ImprovementsPanel />);
    expect(card("Skill: write migrations").getByText("Proposed skill").textContent).toBe("Proposed skill");
    expect(card("Skill: write migrations").getByText("· 59m ago").textContent).toBe("· 59m ago");
    expect(card("Ask for screenshots").getByText("Persona refinement").textContent).toBe("Persona refinement");
    expect(card("Ask for screenshots").getByText("· 1d ago").textContent).toBe("· 1d ago");
    expect(card("Odd kind").getByText("Persona refinement").textContent).toBe("Persona refinement");
    expect(card("Odd kind").getByText("· just now").textContent).toBe("· just now");
    expect(card("Ask for screenshots").getByText("Agent: rhea").textContent).toBe("Agent: rhea");
    expect(card("Skill: write migrations").getByRole("button", { name: "Accept" }).getAttribute("title")).toBe("Append to agent's persona");
  });

  it("expands one card at a time with the proposed text", () => {
    backend.answer("agentProposals:listPending", proposals);
    render(<ImprovementsPanel />);
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Expand" }));
    expect(card("Skill: write migrations").getByText(/Proposed text — will be appended to kavi's persona/).textContent).toBe(
      "Proposed text — will be appended to kavi's persona",
    );
    expect(card("Skill: write migrations").getByText(/Step 1/).textContent).toBe("Step 1\nStep 2");
    fireEvent.click(card("Ask for screenshots").getByRole("button", { name: "Expand" }));
    expect(card("Skill: write migrations").queryByText(/Proposed text/)).toBeNull();
    expect(card("Ask for screenshots").getByRole("button", { name: "Collapse" }).getAttribute("aria-expanded")).toBe("true");
  });

  it("a reject with an empty reason sends no note; the reason typed on one card shows on another", async () => {
    backend.answer("agentProposals:listPending", proposals);
    render(<ImprovementsPanel />);
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Reject" }));
    await act(async () => fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Confirm reject" })));
    expect(backend.callsOf("agentProposals:reject")).toEqual([{ id: "p1" }]);

    fireEvent.click(card("Ask for screenshots").getByRole("button", { name: "Reject" }));
    fireEvent.change(card("Ask for screenshots").getByPlaceholderText("Optional reason (helps the proposer next time)"), { target: { value: "Too strict" } });
    fireEvent.click(card("Odd kind").getByRole("button", { name: "Reject" }));
    expect(card("Ask for screenshots").queryByPlaceholderText(/Optional reason/)).toBeNull();
    expect((card("Odd kind").getByPlaceholderText(/Optional reason/) as HTMLInputElement).value).toBe("Too strict");
    await act(async () => fireEvent.click(card("Odd kind").getByRole("button", { name: "Confirm reject" })));
    expect(backend.callsOf("agentProposals:reject")).toEqual([{ id: "p1" }, { id: "p3", note: "Too strict" }]);
    expect(card("Odd kind").queryByPlaceholderText(/Optional reason/)).toBeNull();
  });

  it("marks the card as working while its accept runs, leaving other cards usable", async () => {
    const call = deferred();
    backend.answer("agentProposals:listPending", proposals);
    backend.reply("agentProposals:accept", () => call.promise);
    render(<ImprovementsPanel />);
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Accept" }));
    expect(backend.callsOf("agentProposals:accept")).toEqual([{ id: "p1" }]);
    expect((card("Skill: write migrations").getByRole("button", { name: "Accept" }) as HTMLButtonElement).disabled).toBe(true);
    expect((card("Skill: write migrations").getByRole("button", { name: "Reject" }) as HTMLButtonElement).disabled).toBe(true);
    expect((card("Ask for screenshots").getByRole("button", { name: "Accept" }) as HTMLButtonElement).disabled).toBe(false);
    await act(async () => call.resolve());
    expect((card("Skill: write migrations").getByRole("button", { name: "Accept" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("a failed reject keeps the card, the form and its reason, and says why", async () => {
    backend.answer("agentProposals:listPending", proposals);
    backend.failNext("agentProposals:reject", "This proposal has already been decided");
    render(<ImprovementsPanel />);
    fireEvent.click(card("Ask for screenshots").getByRole("button", { name: "Reject" }));
    fireEvent.change(card("Ask for screenshots").getByPlaceholderText(/Optional reason/), { target: { value: "Not now" } });
    await act(async () => fireEvent.click(card("Ask for screenshots").getByRole("button", { name: "Confirm reject" })));
    expect(toasts.errors()).toEqual(["This proposal has already been decided"]);
    expect((card("Ask for screenshots").getByPlaceholderText(/Optional reason/) as HTMLInputElement).value).toBe("Not now");
    expect((card("Ask for screenshots").getByRole("button", { name: "Confirm reject" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("Cancel closes the form and clears the reason", () => {
    backend.answer("agentProposals:listPending", proposals);
    render(<ImprovementsPanel />);
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Reject" }));
    fireEvent.change(card("Skill: write migrations").getByPlaceholderText(/Optional reason/), { target: { value: "x" } });
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Cancel" }));
    fireEvent.click(card("Skill: write migrations").getByRole("button", { name: "Reject" }));
    expect((card("Skill: write migrations").getByPlaceholderText(/Optional reason/) as HTMLInputElement).value).toBe("");
  });
});
