import { describe, expect, it } from "vitest";
import {
  bareDomain,
  boundedNumber,
  canAddCompetitor,
  canAddSource,
  canCreateEntry,
  canRecrawl,
  competitorCreateArgs,
  competitorFormDefaults,
  domainInfo,
  emptyListText,
  entryCreateArgs,
  entryFormDefaults,
  entryQueries,
  entryTags,
  knowledgeTypeInfo,
  MAX_PAGES,
  sourceCreateArgs,
  sourceFormDefaults,
  sourceStatusBadge,
  sourceTypeIcon,
  sourceTypeLabel,
  trackedPagesText,
} from "./model";

describe("entry types and domains", () => {
  it.each([
    ["known type", "decision", { icon: "🤔", label: "Decision", tone: "purple" }],
    ["last type", "onboarding", { icon: "👋", label: "Onboarding", tone: "amber" }],
    ["unknown type keeps its name", "memo", { icon: "📎", label: "memo", tone: "neutral" }],
    ["missing type", undefined, { icon: "📎", label: "Entry", tone: "neutral" }],
    ["blank type", "  ", { icon: "📎", label: "Entry", tone: "neutral" }],
  ])("%s", (_title, type, want) => {
    expect(knowledgeTypeInfo(type)).toMatchObject(want);
  });

  it.each([
    ["code", "code", "Code"],
    ["support", "support", "Support"],
    ["unknown domain", "legal", null],
    ["no domain", undefined, null],
  ])("domain badge: %s", (_title, domain, label) => {
    expect(domainInfo(domain)?.label ?? null).toBe(label);
  });

  it.each([
    ["a list", ["a", "b"], ["a", "b"]],
    ["missing", undefined, []],
    ["not a list", "a,b", []],
    ["non-texts dropped", ["a", 3, null], ["a"]],
  ])("tags: %s", (_title, tags, want) => {
    expect(entryTags(tags)).toEqual(want);
  });
});

describe("source types and status", () => {
  it.each([
    ["website", "website", "Website", "🌐"],
    ["knowledge base", "knowledgebase", "Knowledge Base", "📚"],
    ["docs", "docs", "Documentation", "📄"],
    ["api docs", "api_docs", "API Docs", "🔌"],
    ["unknown type shows its raw value and the plug", "rss", "rss", "🔌"],
  ])("%s", (_title, type, label, icon) => {
    expect([sourceTypeLabel(type), sourceTypeIcon(type)]).toEqual([label, icon]);
  });

  it.each([
    ["pending", "yellow", false],
    ["crawling", "blue", true],
    ["completed", "green", false],
    ["failed", "red", false],
    ["paused", "grey", false],
    ["queued", "darkGrey", false],
  ])("status %s", (status, tone, pulse) => {
    expect(sourceStatusBadge(status)).toEqual({ tone, pulse });
  });

  it.each([
    ["idle completed source", "completed", null, true],
    ["service reports crawling", "crawling", null, false],
    ["this page crawls it", "completed", "s1", false],
    ["this page crawls another", "failed", "s2", true],
  ])("re-crawl: %s", (_title, status, crawlingId, want) => {
    expect(canRecrawl({ _id: "s1", status }, crawlingId)).toBe(want);
  });
});

describe("knowledgeSources.create arguments", () => {
  const form = { ...sourceFormDefaults, url: "https://docs.acme.test", name: "Acme Docs" };
  it.each([
    ["defaults", {}, { maxPages: 50, autoRefresh: false }],
    ["Max Pages empty", { maxPages: "" }, { maxPages: 50 }],
    ["Max Pages 0", { maxPages: "0" }, { maxPages: 50 }],
    ["Max Pages unreadable", { maxPages: "abc" }, { maxPages: 50 }],
    ["Max Pages typed", { maxPages: "120" }, { maxPages: 120 }],
    ["Max Pages above the field's bound", { maxPages: "9000" }, { maxPages: 500 }],
    ["auto-refresh on sends the interval", { autoRefresh: true, refreshIntervalDays: "14" }, { autoRefresh: true, refreshIntervalDays: 14 }],
    ["auto-refresh on, interval empty", { autoRefresh: true, refreshIntervalDays: "" }, { refreshIntervalDays: 7 }],
    ["auto-refresh on, interval above 90", { autoRefresh: true, refreshIntervalDays: "400" }, { refreshIntervalDays: 90 }],
    ["pattern kept as typed", { crawlPattern: "/docs/*" }, { crawlPattern: "/docs/*" }],
  ])("%s", (_title, change, want) => {
    expect(sourceCreateArgs({ ...form, ...change })).toMatchObject({ url: "https://docs.acme.test", name: "Acme Docs", sourceType: "website", ...want });
  });

  it.each([
    ["auto-refresh off: no interval", { autoRefresh: false, refreshIntervalDays: "30" }, "refreshIntervalDays"],
    ["empty pattern left out", { crawlPattern: "" }, "crawlPattern"],
    ["blank pattern left out", { crawlPattern: "   " }, "crawlPattern"],
  ])("%s", (_title, change, absent) => {
    expect(sourceCreateArgs({ ...form, ...change })).not.toHaveProperty(absent);
  });

  it.each([
    ["negative", "-4", 1],
    ["fraction", "12.7", 12],
    ["spaces", " 30 ", 30],
  ])("number field %s", (_title, text, want) => {
    expect(boundedNumber(text, MAX_PAGES)).toBe(want);
  });

  it.each([
    ["both given", "https://x.test", "X", true],
    ["blank url", "  ", "X", false],
    ["blank name", "https://x.test", " ", false],
  ])("Add & Crawl enabled: %s", (_title, url, name, want) => {
    expect(canAddSource({ ...sourceFormDefaults, url, name })).toBe(want);
  });
});

describe("the list's query", () => {
  it.each([
    ["empty, all", "", "all", { list: { limit: 50 }, search: "skip" }],
    ["empty, typed filter", "", "api", { list: { type: "api", limit: 50 }, search: "skip" }],
    ["one character keeps the filtered list", "a", "decision", { list: { type: "decision", limit: 50 }, search: "skip" }],
    ["two characters search whatever the filter", "ab", "decision", { list: "skip", search: { query: "ab", limit: 10 } }],
    ["two spaces count", "  ", "all", { list: "skip", search: { query: "  ", limit: 10 } }],
    ["text sent as typed", " Brand ", "all", { list: "skip", search: { query: " Brand ", limit: 10 } }],
  ])("%s", (_title, text, filter, want) => {
    expect(entryQueries(text, filter)).toEqual(want);
  });

  it.each([
    ["no text", "", "No entries yet"],
    ["one character", "a", "No results found"],
    ["a search", "pricing", "No results found"],
  ])("empty state with %s", (_title, text, want) => {
    expect(emptyListText(text)).toBe(want);
  });
});

describe("knowledge.create arguments", () => {
  const form = { ...entryFormDefaults, title: "Release checklist", content: "1. Tag\n2. Ship" };
  it.each([
    ["minimal", {}, { type: "doc", title: "Release checklist", content: "1. Tag\n2. Ship", tags: [], createdBy: "human" }],
    ["tags cut at commas, trimmed, blanks dropped", { tags: " ops, , release ,," }, { tags: ["ops", "release"] }],
    ["summary and domain given", { summary: "How we ship", domain: "code" }, { summary: "How we ship", domain: "code" }],
    ["type chosen", { type: "process" }, { type: "process" }],
  ])("%s", (_title, change, want) => {
    expect(entryCreateArgs({ ...form, ...change })).toMatchObject(want);
  });

  it("leaves out an empty summary and no domain", () => {
    const args = entryCreateArgs({ ...form, summary: "", domain: "" });
    expect(Object.keys(args).sort()).toEqual(["content", "createdBy", "tags", "title", "type"]);
  });

  it.each([
    ["title and content", "T", "C", true],
    ["blank title", "  ", "C", false],
    ["blank content", "T", "\n ", false],
  ])("Create Entry enabled: %s", (_title, title, content, want) => {
    expect(canCreateEntry({ ...entryFormDefaults, title, content })).toBe(want);
  });
});

describe("competitors.create arguments", () => {
  it.each([
    ["https and trailing slash", "https://acme.test/", "acme.test"],
    ["http", "http://acme.test", "acme.test"],
    ["bare host", "  acme.test ", "acme.test"],
    ["only one trailing slash removed", "acme.test//", "acme.test/"],
    ["scheme in capitals", "HTTPS://acme.test/", "acme.test"],
  ])("domain: %s", (_title, typed, want) => {
    expect(bareDomain(typed)).toBe(want);
  });

  it.each([
    [
      "everything given",
      {
        name: "  Acme ",
        domain: "https://acme.test/",
        pricingUrl: " https://acme.test/pricing ",
        trackPages: "https://acme.test/a\n\n  https://acme.test/b  \n",
      },
      { name: "Acme", domain: "acme.test", pricingUrl: "https://acme.test/pricing", trackPages: ["https://acme.test/a", "https://acme.test/b"], enabled: true },
    ],
    ["no pricing, only blank pages", { name: "Acme", domain: "acme.test", trackPages: " \n\n" }, { name: "Acme", domain: "acme.test", enabled: true }],
  ])("%s", (_title, change, want) => {
    expect(competitorCreateArgs({ ...competitorFormDefaults, ...change })).toEqual(want);
  });

  it.each([
    ["both", "Acme", "acme.test", true],
    ["blank name", " ", "acme.test", false],
    ["blank domain", "Acme", "", false],
  ])("Add & Schedule Crawl enabled: %s", (_title, name, domain, want) => {
    expect(canAddCompetitor({ ...competitorFormDefaults, name, domain })).toBe(want);
  });

  it.each([
    ["none", 0, null],
    ["one", 1, "+1 tracked page"],
    ["three", 3, "+3 tracked pages"],
  ])("tracked pages: %s", (_title, n, want) => {
    expect(trackedPagesText(n)).toBe(want);
  });
});
