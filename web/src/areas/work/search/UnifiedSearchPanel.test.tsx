import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import type { UnifiedSearchAnswer } from "../../../frame/backend";
import UnifiedSearchPanel from "./UnifiedSearchPanel";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 }); // role queries over the whole page are slow in jsdom under load

const SEARCH = "actions/unifiedSearch:search";
const ALL = ["knowledge", "obsidian", "memory", "notion", "hubspot", "linear", "gmail", "drive"];

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const field = () => screen.getByPlaceholderText("Search across memory, docs, Notion, HubSpot, Linear, Gmail, Drive…");
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const settle = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(350);
  });
const flush = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });

const answer = {
  hits: [
    { source: "knowledge", title: "Refund policy", url: "https://help.northwind.test/refunds", snippet: "Refunds within 30 days", score: 0.876 },
    { source: "memory", title: "Memory of kavi", snippet: "Billing tests need Postgres", score: 0.66 },
    { source: "obsidian", title: "Release checklist", url: "obsidian://open?vault=Northwind&file=Release", score: 0.5 },
    { source: "jira", title: "Unknown source hit", url: "javascript:alert(1)", score: 0.4 },
  ],
  reports: [
    { source: "knowledge", hits: 1, latencyMs: 12, skipped: false },
    { source: "memory", hits: 1, latencyMs: 3, skipped: false, error: undefined },
    { source: "notion", hits: 0, latencyMs: 0, skipped: true },
    { source: "gmail", hits: 0, latencyMs: 40, skipped: false, error: "token expired" },
  ],
};

beforeEach(() => {
  vi.useFakeTimers();
  backend.reset();
});
afterEach(() => vi.useRealTimers());

describe("UnifiedSearchPanel", () => {
  it("shows its texts, focuses the field and sends nothing for an empty query", async () => {
    render(<UnifiedSearchPanel />);
    expect(screen.getByRole("heading", { name: "Unified search" }).textContent).toBe("Unified search");
    expect(document.activeElement).toBe(field());
    await settle();
    expect(backend.callsOf(SEARCH)).toEqual([]);
    expect(screen.queryByText(/No matches across/)).toBeNull();
    expect(screen.getByTestId("page-search").getAttribute("data-testid")).toBe("page-search");
  });

  it("sends one search 350 ms after the last keystroke, trimmed, with every source in order", async () => {
    backend.reply(SEARCH, answer);
    render(<UnifiedSearchPanel />);
    for (const text of ["r", "re", "ref", "refu", " refund "]) {
      type(text);
      await act(async () => {
        await vi.advanceTimersByTimeAsync(200);
      });
    }
    expect(backend.callsOf(SEARCH)).toEqual([]);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(150);
    });
    expect(backend.callsOf(SEARCH)).toEqual([{ query: "refund", limit: 5, sources: ALL }]);
  });

  it("draws hits, switch tooltips and counts, and the source status line", async () => {
    backend.reply(SEARCH, answer);
    render(<UnifiedSearchPanel />);
    type("refund");
    await settle();
    await flush();

    const results = within(screen.getByRole("list", { name: "Results" }));
    expect(results.getByRole("link", { name: "Refund policy" }).getAttribute("href")).toBe("https://help.northwind.test/refunds");
    expect(results.getByRole("link", { name: "Refund policy" }).getAttribute("rel")).toBe("noopener noreferrer");
    expect(results.getByText("88%").textContent).toBe("88%");
    // No url: plain text. A scheme other than http(s), mailto and obsidian: plain text too.
    expect(results.queryByRole("link", { name: "Memory of kavi" })).toBeNull();
    expect(results.getByText("Memory of kavi").tagName).toBe("SPAN");
    expect(results.getByRole("link", { name: "Release checklist" }).getAttribute("href")).toMatch(/^obsidian:/);
    expect(results.queryByRole("link", { name: "Unknown source hit" })).toBeNull();
    // A source outside the eight shows its key with the neutral icon.
    expect(results.getByText("jira").textContent).toBe("jira");

    const notion = screen.getByRole("button", { name: /Notion/ });
    expect(notion.getAttribute("title")).toBe("Notion: not configured");
    expect(within(notion).queryByTestId("count-notion")).toBeNull();
    expect(screen.getByRole("button", { name: /Knowledge/ }).getAttribute("title")).toBe("Knowledge · 1 hits · 12ms");
    expect(screen.getByTestId("count-knowledge").textContent).toBe("1");
    expect(screen.getByRole("button", { name: /Gmail/ }).getAttribute("title")).toBe("Gmail: token expired");
    expect(screen.getByRole("button", { name: /HubSpot/ }).getAttribute("title")).toBe("HubSpot");

    const status = screen.getByLabelText("Source status");
    expect(status.textContent).toContain("Source status:");
    expect(status.textContent).toContain("knowledge 1 · 12ms");
    expect(status.textContent).toContain("notion not configured");
    expect(status.textContent).toContain("gmail error");
  });

  it.each([
    ["a memory hit", "memory", null],
    ["a knowledge hit", "knowledge", null],
    ["a vault hit", "obsidian", "obsidian://open?vault=Northwind&file=Roadmap"],
  ])("%s with an obsidian: address is a link only from the vault", async (_title, source, href) => {
    backend.reply(SEARCH, {
      hits: [{ source, title: "Roadmap note", url: "obsidian://open?vault=Northwind&file=Roadmap", score: 0.5 }],
      reports: [],
    });
    render(<UnifiedSearchPanel />);
    type("roadmap");
    await settle();
    await flush();
    const results = within(screen.getByRole("list", { name: "Results" }));
    const link = results.queryByRole("link", { name: "Roadmap note" });
    expect(link?.getAttribute("href") ?? null).toBe(href);
    if (href === null) expect(results.getByText("Roadmap note").tagName).toBe("SPAN");
    else expect([link!.getAttribute("target"), link!.getAttribute("rel")]).toEqual(["_blank", "noopener noreferrer"]);
  });

  it("applies only the latest search's answer", async () => {
    const first = deferred<UnifiedSearchAnswer>();
    const second = deferred<UnifiedSearchAnswer>();
    backend.reply(SEARCH, (args: { query: string }) => (args.query === "old" ? first.promise : second.promise));
    render(<UnifiedSearchPanel />);
    type("old");
    await settle();
    type("new");
    await settle();
    expect(backend.callsOf(SEARCH).map((a) => (a as { query: string }).query)).toEqual(["old", "new"]);

    await act(async () => second.resolve({ hits: [{ source: "knowledge", title: "New hit", score: 1 }], reports: [] }));
    await act(async () => first.resolve({ hits: [{ source: "knowledge", title: "Old hit", score: 1 }], reports: [] }));
    expect(screen.getByText("New hit").textContent).toBe("New hit");
    expect(screen.queryByText("Old hit")).toBeNull();
  });

  it("a query cut to one character while a search runs clears the results and ends Searching…", async () => {
    const late = deferred<UnifiedSearchAnswer>();
    backend.reply(SEARCH, answer);
    render(<UnifiedSearchPanel />);
    type("refund");
    await settle();
    await flush();
    expect(screen.getByRole("link", { name: "Refund policy" }).textContent).toBe("Refund policy");

    backend.reply(SEARCH, () => late.promise);
    type("refunds");
    await settle();
    expect(screen.getByText("Searching…").textContent).toBe("Searching…");
    type("r");
    await settle();
    expect(screen.queryByText("Searching…")).toBeNull();
    expect(screen.queryByRole("list", { name: "Results" })).toBeNull();
    expect(screen.getByText(/No matches across the selected sources/).textContent).toBe(
      "No matches across the selected sources. Try broadening the query or toggling more sources on.",
    );
    await act(async () => late.resolve(answer));
    expect(screen.queryByRole("list", { name: "Results" })).toBeNull();
    expect(backend.callsOf(SEARCH)).toHaveLength(2);
  });

  it("switching Gmail off searches at once without it, and on again sends it last", async () => {
    backend.reply(SEARCH, answer);
    render(<UnifiedSearchPanel />);
    type("refund");
    await settle();
    fireEvent.click(screen.getByRole("button", { name: /Gmail/ }));
    await flush();
    fireEvent.click(screen.getByRole("button", { name: /Gmail/ }));
    await flush();
    expect(backend.callsOf(SEARCH).map((a) => (a as { sources: string[] }).sources)).toEqual([
      ALL,
      ALL.filter((s) => s !== "gmail"),
      [...ALL.filter((s) => s !== "gmail"), "gmail"],
    ]);
    expect(screen.getByRole("button", { name: /Gmail/ }).getAttribute("aria-pressed")).toBe("true");
  });

  it("a failed search shows its message and keeps the previous answer", async () => {
    backend.reply(SEARCH, answer);
    render(<UnifiedSearchPanel />);
    type("refund");
    await settle();
    await flush();
    backend.reject(SEARCH, "Search backend unavailable");
    type("refunds");
    await settle();
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Search backend unavailable");
    expect(screen.getByRole("link", { name: "Refund policy" }).textContent).toBe("Refund policy");
    expect(screen.queryByText(/No matches across/)).toBeNull();
  });

  it("a failure without a message reads Search failed", async () => {
    backend.reject(SEARCH, new Error(""));
    render(<UnifiedSearchPanel />);
    type("refund");
    await settle();
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Search failed");
  });
});
