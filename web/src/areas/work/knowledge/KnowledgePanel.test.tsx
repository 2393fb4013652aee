import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import KnowledgePanel from "./KnowledgePanel";
import { renderBattleCard } from "./BattleCardDialog";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 }); // role queries over the whole page are slow in jsdom under load
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { toasts } = await import("../../../test/toastMock");

const HOUR = 3_600_000;
const now = Date.now();
const entries = [
  {
    _id: "e1",
    type: "process",
    title: "Release checklist",
    summary: "Steps before each release",
    content: "1. Freeze\n2. **Tag**",
    tags: ["release", "ops", "checklist"],
    domain: "code",
    sourceUrl: "obsidian://open?vault=N&file=Release",
    createdBy: "human",
    updatedAt: now - HOUR,
  },
  { _id: "e2", type: "memo", title: "Untyped note", content: "Old import", createdBy: "import", updatedAt: now - 2 * HOUR },
  { _id: "e3", type: "doc", title: "Risky link", content: "x", tags: [], sourceUrl: "javascript:alert(1)", createdBy: "kavi", updatedAt: now },
];
const sources = [
  {
    _id: "s1",
    name: "Northwind Docs",
    url: "https://docs.northwind.test",
    sourceType: "docs",
    status: "completed",
    pagesIndexed: 128,
    lastCrawledAt: now - 2 * HOUR,
  },
  { _id: "s2", name: "Help Center", url: "https://help.northwind.test", sourceType: "knowledgebase", status: "crawling" },
  { _id: "s3", name: "RSS feed", url: "https://feed.test", sourceType: "rss", status: "queued" },
];
const competitors = [
  {
    _id: "c1",
    name: "acme Commerce",
    domain: "acme.test",
    pricingUrl: "https://acme.test/pricing",
    trackPages: ["https://acme.test/a"],
    enabled: true,
    lastCrawledAt: now - HOUR,
    lastChanges: "Plus plan now $99",
    battleCard: "# Acme\n| Plan | Price |\n|:--|--:|\n| Plus | $99 |",
    battleCardUpdatedAt: now - HOUR,
  },
  { _id: "c2", name: "Old Rival", domain: "oldrival.test", pricingUrl: "data:text/html,hi", trackPages: ["a", "b"], enabled: false },
];

function deferred() {
  let resolve!: (v?: unknown) => void;
  const promise = new Promise((res) => (resolve = res));
  return { promise, resolve };
}

const subscribed = (name: string) => backend.subscriptions.filter((s) => s.name === name).map((s) => s.args);
const lastSubscribed = (name: string) => subscribed(name).at(-1);
const searchBox = () => screen.getByPlaceholderText("Search knowledge base...");
const sourceRow = (name: string) => within(screen.getAllByTestId("source-row").find((r) => r.textContent?.includes(name)) as HTMLElement);
const button = (name: string | RegExp, scope: Pick<typeof screen, "getByRole"> = screen) => scope.getByRole("button", { name }) as HTMLButtonElement;

function showAll() {
  backend.answer("knowledge:list", entries);
  backend.answer("knowledgeSources:list", sources);
  backend.answer("competitors:list", competitors);
}

beforeEach(() => {
  backend.reset();
  toasts.reset();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("Knowledge Base tab", () => {
  it("shows the empty state while the list loads and when it is empty", () => {
    render(<KnowledgePanel />);
    expect(screen.getByTestId("page-knowledge").getAttribute("data-testid")).toBe("page-knowledge");
    expect(screen.getByText("No entries yet").textContent).toBe("No entries yet");
    act(() => backend.answer("knowledge:list", []));
    expect(screen.getByText("No entries yet").textContent).toBe("No entries yet");
    fireEvent.change(searchBox(), { target: { value: "x" } });
    expect(screen.getByText("No results found").textContent).toBe("No results found");
    fireEvent.click(button("Add your first entry"));
    expect(screen.getByRole("form", { name: "New Entry" }).getAttribute("aria-label")).toBe("New Entry");
  });

  it("one character keeps the filtered list; two characters search with limit 10 whatever the filter", () => {
    showAll();
    render(<KnowledgePanel />);
    expect(lastSubscribed("knowledge:list")).toEqual({ limit: 50 });
    fireEvent.click(button("Decision"));
    expect(lastSubscribed("knowledge:list")).toEqual({ type: "decision", limit: 50 });
    fireEvent.change(searchBox(), { target: { value: "r" } });
    expect(lastSubscribed("knowledge:list")).toEqual({ type: "decision", limit: 50 });
    expect(lastSubscribed("knowledge:search")).toBe("skip");
    fireEvent.change(searchBox(), { target: { value: "r " } });
    expect(lastSubscribed("knowledge:search")).toEqual({ query: "r ", limit: 10 });
    expect(lastSubscribed("knowledge:list")).toBe("skip");
  });

  it("lists entries with badges and the first two tags; an unknown type and missing tags show a neutral badge", () => {
    showAll();
    render(<KnowledgePanel />);
    const list = within(screen.getByRole("list", { name: "Entries" }));
    const release = within(list.getByRole("button", { name: /Release checklist/ }));
    expect(release.getByText("Process").textContent).toBe("Process");
    expect(release.getByText("Code").textContent).toBe("Code");
    expect(release.getByText("#release").textContent).toBe("#release");
    expect(release.queryByText("#checklist")).toBeNull();
    const untyped = list.getByRole("button", { name: /Untyped note/ });
    expect(within(untyped).getByText("memo").closest("[data-tone]")?.getAttribute("data-tone")).toBe("neutral");
  });

  it("shows an entry's content as plain text with View Source through the link rules", () => {
    showAll();
    render(<KnowledgePanel />);
    expect(screen.getByText("Select an Entry").textContent).toBe("Select an Entry");
    fireEvent.click(button(/Release checklist/));
    const detail = within(screen.getByRole("article", { name: "Release checklist" }));
    expect(detail.getByTestId("entry-content").textContent).toBe("1. Freeze\n2. **Tag**");
    expect(detail.getByTestId("entry-content").querySelector("strong")).toBeNull();
    expect(detail.getByText("#checklist").textContent).toBe("#checklist");
    const link = detail.getByRole("link", { name: "View Source" });
    expect(link.getAttribute("href")).toMatch(/^obsidian:\/\/open/);
    expect(link.getAttribute("target")).toBe("_blank");
    expect(detail.getByText("Created by human").textContent).toBe("Created by human");
    expect(detail.getByText(/^Updated /).textContent).toBe("Updated about 1 hour ago");

    fireEvent.click(button(/Risky link/));
    const risky = within(screen.getByRole("article", { name: "Risky link" }));
    expect(risky.queryByRole("link")).toBeNull();
    expect(risky.getByText("javascript:alert(1)").tagName).toBe("SPAN");
  });

  it("deletes an entry only after the confirmation", async () => {
    showAll();
    render(<KnowledgePanel />);
    fireEvent.click(button(/Release checklist/));
    fireEvent.click(button("Delete entry"));
    expect(await answerConfirmation(false)).toBe("Are you sure you want to delete this entry?");
    expect(backend.callsOf("knowledge:remove")).toEqual([]);
    await act(async () => fireEvent.click(button("Delete entry")));
    await answerConfirmation(true);
    expect(backend.callsOf("knowledge:remove")).toEqual([{ id: "e1" }]);
    expect(screen.getByText("Select an Entry").textContent).toBe("Select an Entry");
  });

  it("creates an entry with the typed fields; a failure keeps the form and its input", async () => {
    showAll();
    render(<KnowledgePanel />);
    fireEvent.click(button("+ Add Entry"));
    const form = within(screen.getByRole("form", { name: "New Entry" }));
    expect(button("Create Entry", form).disabled).toBe(true);
    fireEvent.click(button(/Architecture/, form));
    fireEvent.change(form.getByPlaceholderText("Entry title"), { target: { value: "Queue design" } });
    fireEvent.change(form.getByPlaceholderText("Entry content (markdown supported)"), { target: { value: "Events go through one queue." } });
    fireEvent.change(form.getByPlaceholderText("tag1, tag2, tag3"), { target: { value: "queue, , events " } });
    fireEvent.change(form.getByRole("combobox", { name: "Domain" }), { target: { value: "code" } });

    backend.failNext("knowledge:create", "Title already used");
    await act(async () => fireEvent.click(button("Create Entry", form)));
    expect(toasts.errors()).toEqual(["Title already used"]);
    expect((form.getByPlaceholderText("Entry title") as HTMLInputElement).value).toBe("Queue design");

    backend.reply("knowledge:create", "e9");
    await act(async () => fireEvent.click(button("Create Entry", form)));
    expect(backend.callsOf("knowledge:create").at(-1)).toEqual({
      type: "architecture",
      title: "Queue design",
      content: "Events go through one queue.",
      tags: ["queue", "events"],
      domain: "code",
      createdBy: "human",
    });
    expect(screen.queryByRole("form", { name: "New Entry" })).toBeNull();
  });

  it("Seed Defaults calls the seed without confirmation", async () => {
    showAll();
    render(<KnowledgePanel />);
    await act(async () => fireEvent.click(button("Seed Defaults")));
    expect(backend.callsOf("knowledge:seed")).toEqual([{}]);
    expect(screen.queryByTestId("confirm-dialog")).toBeNull();
  });
});

describe("website sources", () => {
  it("draws each source's type, status badge and counts", () => {
    showAll();
    render(<KnowledgePanel />);
    expect(button(/Website Sources/).textContent).toContain("3");
    const docs = sourceRow("Northwind Docs");
    expect(docs.getByText("completed").closest("[data-tone]")?.getAttribute("data-tone")).toBe("green");
    expect(docs.getByText("Documentation").textContent).toBe("Documentation");
    expect(docs.getByText("128 pages indexed").textContent).toBe("128 pages indexed");
    expect(docs.getByText(/^Last crawled/).textContent).toBe("Last crawled about 2 hours ago");
    const help = sourceRow("Help Center");
    expect(help.getByText("crawling").closest("[data-tone]")?.className).toBe("druvo-soft-pulse");
    expect(help.queryByText(/pages indexed/)).toBeNull();
    expect(help.queryByText(/Last crawled/)).toBeNull();
    const rss = sourceRow("RSS feed");
    expect(rss.getByText("rss").textContent).toBe("rss");
    expect(rss.getByText("queued").closest("[data-tone]")?.getAttribute("data-tone")).toBe("darkGrey");
  });

  it("refuses a re-crawl while the source reads crawling, and holds the mark while its crawl runs", async () => {
    showAll();
    const crawl = deferred();
    backend.reply("actions/crawlKnowledge:crawlSource", () => crawl.promise);
    render(<KnowledgePanel />);
    expect(button("Re-crawl", sourceRow("Help Center")).disabled).toBe(true);
    fireEvent.click(button("Re-crawl", sourceRow("Help Center")));
    expect(backend.callsOf("knowledgeSources:triggerRecrawl")).toEqual([]);

    await act(async () => fireEvent.click(button("Re-crawl", sourceRow("Northwind Docs"))));
    expect(backend.callsOf("knowledgeSources:triggerRecrawl")).toEqual([{ id: "s1" }]);
    expect(backend.callsOf("actions/crawlKnowledge:crawlSource")).toEqual([{ sourceId: "s1" }]);
    expect(button("Re-crawl", sourceRow("Northwind Docs")).disabled).toBe(true);
    await act(async () => crawl.resolve());
    expect(button("Re-crawl", sourceRow("Northwind Docs")).disabled).toBe(false);
  });

  it("a failed re-crawl clears the mark and says why", async () => {
    showAll();
    backend.failNext("knowledgeSources:triggerRecrawl", "Source is paused");
    render(<KnowledgePanel />);
    await act(async () => fireEvent.click(button("Re-crawl", sourceRow("Northwind Docs"))));
    expect(toasts.errors()).toEqual(["Source is paused"]);
    expect(backend.callsOf("actions/crawlKnowledge:crawlSource")).toEqual([]);
    expect(button("Re-crawl", sourceRow("Northwind Docs")).disabled).toBe(false);
  });

  it("removes a source after the confirmation", async () => {
    showAll();
    render(<KnowledgePanel />);
    await act(async () => fireEvent.click(button("Remove source", sourceRow("RSS feed"))));
    expect(await answerConfirmation(true)).toBe("Delete this source? Crawled pages will remain in the knowledge base.");
    expect(backend.callsOf("knowledgeSources:remove")).toEqual([{ id: "s3" }]);
  });

  it("Add & Crawl sends the defaults for empty numbers, then crawls the new source", async () => {
    showAll();
    backend.reply("knowledgeSources:create", "s9");
    render(<KnowledgePanel />);
    fireEvent.click(button("+ Add Website Source"));
    const form = within(screen.getByRole("form", { name: "Add Website Source" }));
    expect(button("Add & Crawl", form).disabled).toBe(true);
    fireEvent.change(form.getByRole("textbox", { name: "URL" }), { target: { value: "https://docs.acme.test" } });
    fireEvent.change(form.getByPlaceholderText("Company Docs"), { target: { value: "Acme Docs" } });
    fireEvent.change(form.getByRole("spinbutton", { name: "Max Pages" }), { target: { value: "" } });
    fireEvent.click(form.getByRole("checkbox", { name: "Auto-refresh" }));
    fireEvent.change(form.getByRole("spinbutton", { name: "Refresh interval in days" }), { target: { value: "" } });
    await act(async () => fireEvent.click(button("Add & Crawl", form)));
    expect(backend.callsOf("knowledgeSources:create")).toEqual([
      { url: "https://docs.acme.test", name: "Acme Docs", sourceType: "website", maxPages: 50, autoRefresh: true, refreshIntervalDays: 7 },
    ]);
    expect(backend.callsOf("actions/crawlKnowledge:crawlSource")).toEqual([{ sourceId: "s9" }]);
    expect(screen.queryByRole("form", { name: "Add Website Source" })).toBeNull();
    fireEvent.click(button("+ Add Website Source"));
    expect((screen.getByPlaceholderText("Company Docs") as HTMLInputElement).value).toBe("");
  });

  it("a failed add keeps the form open with its input", async () => {
    showAll();
    backend.failNext("knowledgeSources:create", "Invalid URL");
    render(<KnowledgePanel />);
    fireEvent.click(button("+ Add Website Source"));
    fireEvent.change(screen.getByRole("textbox", { name: "URL" }), { target: { value: "https://x.test" } });
    fireEvent.change(screen.getByPlaceholderText("Company Docs"), { target: { value: "X" } });
    await act(async () => fireEvent.click(button("Add & Crawl")));
    expect(toasts.errors()).toEqual(["Invalid URL"]);
    expect((screen.getByPlaceholderText("Company Docs") as HTMLInputElement).value).toBe("X");
    expect(backend.callsOf("actions/crawlKnowledge:crawlSource")).toEqual([]);
  });
});

describe("Competitive Intel tab", () => {
  const openIntel = () => fireEvent.click(screen.getByRole("tab", { name: "Competitive Intel" }));
  const competitor = (name: string) => within(screen.getByRole("article", { name }));

  it("shows three placeholder rows while loading, then the empty texts", () => {
    render(<KnowledgePanel />);
    openIntel();
    expect(screen.getByTestId("competitors-loading").children).toHaveLength(3);
    act(() => backend.answer("competitors:list", []));
    expect(screen.getByText("No competitors tracked yet").textContent).toBe("No competitors tracked yet");
  });

  it("draws a card with its links, crawl age, tracked pages and battle-card mark", () => {
    showAll();
    render(<KnowledgePanel />);
    openIntel();
    const acme = competitor("acme Commerce");
    expect(acme.getByText("A").textContent).toBe("A");
    expect(acme.getByRole("link", { name: "acme.test" }).getAttribute("href")).toBe("https://acme.test/");
    expect(acme.getByRole("link", { name: "Pricing" }).getAttribute("href")).toBe("https://acme.test/pricing");
    expect(acme.getByText("+1 tracked page").textContent).toBe("+1 tracked page");
    expect(acme.getByText("Battle card ready").textContent).toBe("Battle card ready");
    expect(acme.getByText("Plus plan now $99").textContent).toBe("Plus plan now $99");
    expect(acme.getByRole("switch").getAttribute("title")).toBe("Disable monitoring");

    const rival = competitor("Old Rival");
    expect(rival.queryByRole("link", { name: "Pricing" })).toBeNull();
    expect(rival.getByText("Not yet crawled").textContent).toBe("Not yet crawled");
    expect(rival.getByText("+2 tracked pages").textContent).toBe("+2 tracked pages");
    expect(rival.queryByRole("button", { name: "View Battle Card" })).toBeNull();
    expect(rival.getByRole("switch").getAttribute("title")).toBe("Enable monitoring");
    // A card whose monitoring is off is drawn faded by its stylesheet.
    expect(screen.getByRole("article", { name: "Old Rival" }).dataset.enabled).toBe("false");
  });

  it.each([
    ["a script address", "javascript:alert(1)"],
    ["markup that would leave the attribute", 'evil.test" onmouseover="alert(1)'],
    ["a space inside the name", "evil test"],
  ])("shows a domain of %s as text, not as a link", (_title, domain) => {
    backend.answer("competitors:list", [{ ...competitors[1], domain }]);
    render(<KnowledgePanel />);
    openIntel();
    const card = competitor("Old Rival");
    expect(card.getByText(domain).tagName).toBe("SPAN");
    expect(card.queryAllByRole("link")).toEqual([]);
  });

  it("links a domain that carries a path to that address as the browser reads it", () => {
    backend.answer("competitors:list", [{ ...competitors[1], domain: "oldrival.test/../admin" }]);
    render(<KnowledgePanel />);
    openIntel();
    expect(competitor("Old Rival").getByRole("link", { name: "oldrival.test/../admin" }).getAttribute("href")).toBe("https://oldrival.test/admin");
  });

  it("Crawl Now reads Crawling... until two seconds after the call settles", async () => {
    vi.useFakeTimers();
    showAll();
    const call = deferred();
    backend.reply("competitors:triggerCrawl", () => call.promise);
    render(<KnowledgePanel />);
    openIntel();
    fireEvent.click(button("Crawl Now", competitor("acme Commerce")));
    expect(backend.callsOf("competitors:triggerCrawl")).toEqual([{ id: "c1" }]);
    expect(button("Crawling...", competitor("acme Commerce")).disabled).toBe(true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(5000);
    });
    expect(button("Crawling...", competitor("acme Commerce")).disabled).toBe(true);
    await act(async () => call.resolve());
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1999);
    });
    expect(button("Crawling...", competitor("acme Commerce")).disabled).toBe(true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(button("Crawl Now", competitor("acme Commerce")).disabled).toBe(false);
  });

  it("switches monitoring and removes after the confirmation", async () => {
    showAll();
    render(<KnowledgePanel />);
    openIntel();
    await act(async () => fireEvent.click(competitor("Old Rival").getByRole("switch")));
    expect(backend.callsOf("competitors:update")).toEqual([{ id: "c2", enabled: true }]);
    fireEvent.click(button("Remove", competitor("Old Rival")));
    expect(await answerConfirmation(false)).toBe("Remove this competitor from tracking?");
    expect(backend.callsOf("competitors:remove")).toEqual([]);
  });

  it("adds a competitor with the bare host and the tracked pages", async () => {
    showAll();
    render(<KnowledgePanel />);
    openIntel();
    fireEvent.click(button("Add Competitor"));
    const form = within(screen.getByRole("form", { name: "Track a new competitor" }));
    expect(button("Add & Schedule Crawl", form).disabled).toBe(true);
    fireEvent.change(form.getByRole("textbox", { name: "Competitor Name *" }), { target: { value: " Acme " } });
    fireEvent.change(form.getByRole("textbox", { name: "Domain *" }), { target: { value: "https://acme.test/" } });
    fireEvent.change(form.getByRole("textbox", { name: /Additional Pages/ }), { target: { value: "https://acme.test/a\n\n https://acme.test/b " } });
    await act(async () => fireEvent.click(button("Add & Schedule Crawl", form)));
    expect(backend.callsOf("competitors:create")).toEqual([
      { name: "Acme", domain: "acme.test", trackPages: ["https://acme.test/a", "https://acme.test/b"], enabled: true },
    ]);
    expect(screen.queryByRole("form", { name: "Track a new competitor" })).toBeNull();
  });

  it("opens the battle card and closes it from outside", () => {
    showAll();
    render(<KnowledgePanel />);
    openIntel();
    fireEvent.click(button("View Battle Card", competitor("acme Commerce")));
    const dialog = within(screen.getByRole("dialog", { name: "acme Commerce — Battle Card" }));
    expect(dialog.getByText(/^Generated/).textContent).toBe("Generated about 1 hour ago");
    expect(dialog.getAllByRole("columnheader").map((c) => c.textContent)).toEqual(["Plan", "Price"]);
    expect(dialog.getAllByRole("cell").map((c) => c.textContent)).toEqual(["Plus", "$99"]);
    fireEvent.mouseDown(screen.getByTestId("battle-card-dialog-backdrop"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("renderBattleCard", () => {
  it("builds elements, never HTML from the text", () => {
    const { container } = render(<div>{renderBattleCard("## Notes\n<img src=x onerror=alert(1)> **bold** *it* `code`\n- a\n- b\n---")}</div>);
    expect(container.querySelector("img")).toBeNull();
    expect(container.querySelector("h3")?.textContent).toBe("Notes");
    expect(container.querySelector("p")?.textContent).toBe("<img src=x onerror=alert(1)> bold it code");
    expect([container.querySelector("strong")?.textContent, container.querySelector("em")?.textContent, container.querySelector("code")?.textContent]).toEqual([
      "bold",
      "it",
      "code",
    ]);
    expect(container.querySelectorAll("ul")).toHaveLength(1);
    expect(container.querySelectorAll("li")).toHaveLength(2);
    expect(container.querySelectorAll("hr")).toHaveLength(1);
  });
});
