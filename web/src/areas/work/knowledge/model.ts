// The knowledge page's rules: entry types and domains, website sources and
// their add form, the list's query, the entry form, and competitor tracking.
import type { CompetitorCreateArgs, KnowledgeCreateArgs, KnowledgeSourceCreateArgs } from "../../../frame/backend";

/** Colour names of the page's badges; the components map them to theme colours. */
export type Tone =
  "blue" | "purple" | "green" | "pink" | "orange" | "cyan" | "amber" | "emerald" | "violet" | "rose" | "yellow" | "red" | "grey" | "darkGrey" | "neutral";

export interface KnowledgeTypeInfo {
  type: string;
  icon: string;
  label: string;
  tone: Tone;
}

/** The entry types, in the order the filter and the form show them. */
export const knowledgeTypes: readonly KnowledgeTypeInfo[] = [
  { type: "doc", icon: "📄", label: "Document", tone: "blue" },
  { type: "decision", icon: "🤔", label: "Decision", tone: "purple" },
  { type: "process", icon: "📋", label: "Process", tone: "green" },
  { type: "brand", icon: "🎨", label: "Brand", tone: "pink" },
  { type: "api", icon: "🔌", label: "API", tone: "orange" },
  { type: "architecture", icon: "🏗️", label: "Architecture", tone: "cyan" },
  { type: "onboarding", icon: "👋", label: "Onboarding", tone: "amber" },
];

/** A type outside the table keeps its own name on a neutral badge. */
export function knowledgeTypeInfo(type: unknown): KnowledgeTypeInfo {
  const known = knowledgeTypes.find((t) => t.type === type);
  if (known) return known;
  const name = typeof type === "string" && type.trim() !== "" ? type : "Entry";
  return { type: name, icon: "📎", label: name, tone: "neutral" };
}

export interface DomainInfo {
  domain: string;
  label: string;
  tone: Tone;
}

export const knowledgeDomains: readonly DomainInfo[] = [
  { domain: "code", label: "Code", tone: "emerald" },
  { domain: "content", label: "Content", tone: "violet" },
  { domain: "support", label: "Support", tone: "rose" },
];

/** The domain's badge, or null for a missing or unknown domain (no badge). */
export function domainInfo(domain: unknown): DomainInfo | null {
  return knowledgeDomains.find((d) => d.domain === domain) ?? null;
}

/** An entry's tags; a record without a list of texts has none. */
export function entryTags(tags: unknown): string[] {
  return Array.isArray(tags) ? tags.filter((t): t is string => typeof t === "string") : [];
}

// ---- website sources ----

export const sourceTypes: readonly { type: string; label: string; icon: string }[] = [
  { type: "website", label: "Website", icon: "🌐" },
  { type: "knowledgebase", label: "Knowledge Base", icon: "📚" },
  { type: "docs", label: "Documentation", icon: "📄" },
  { type: "api_docs", label: "API Docs", icon: "🔌" },
];

export function sourceTypeLabel(type: string): string {
  return sourceTypes.find((s) => s.type === type)?.label ?? type;
}

/** The first three types have icons of their own; every other type shows the plug. */
export function sourceTypeIcon(type: string): string {
  const own = sourceTypes.slice(0, 3).find((s) => s.type === type);
  return own ? own.icon : "🔌";
}

export function sourceStatusBadge(status: string): { tone: Tone; pulse: boolean } {
  switch (status) {
    case "pending":
      return { tone: "yellow", pulse: false };
    case "crawling":
      return { tone: "blue", pulse: true };
    case "completed":
      return { tone: "green", pulse: false };
    case "failed":
      return { tone: "red", pulse: false };
    case "paused":
      return { tone: "grey", pulse: false };
    default:
      return { tone: "darkGrey", pulse: false };
  }
}

/** Re-crawl is refused while this page crawls the source or the service reports it crawling. */
export function canRecrawl(source: { _id: string; status: string }, crawlingId: string | null): boolean {
  return crawlingId !== source._id && source.status !== "crawling";
}

export function pagesIndexedText(pages: number | undefined): string | null {
  return typeof pages === "number" ? `${pages} pages indexed` : null;
}

export interface SourceForm {
  url: string;
  name: string;
  sourceType: string;
  maxPages: string;
  crawlPattern: string;
  autoRefresh: boolean;
  refreshIntervalDays: string;
}

export const sourceFormDefaults: SourceForm = Object.freeze({
  url: "",
  name: "",
  sourceType: "website",
  maxPages: "50",
  crawlPattern: "",
  autoRefresh: false,
  refreshIntervalDays: "7",
});

export const MAX_PAGES = { min: 1, max: 500, fallback: 50 } as const;
export const REFRESH_DAYS = { min: 1, max: 90, fallback: 7 } as const;

/**
 * A number field's value: empty, zero or unreadable counts as the fallback;
 * anything else is rounded down and held inside the field's bounds.
 */
export function boundedNumber(text: string, bounds: { min: number; max: number; fallback: number }): number {
  const n = Number(text.trim());
  if (text.trim() === "" || !Number.isFinite(n) || Math.trunc(n) === 0) return bounds.fallback;
  return Math.min(bounds.max, Math.max(bounds.min, Math.trunc(n)));
}

export function canAddSource(form: SourceForm): boolean {
  return form.url.trim() !== "" && form.name.trim() !== "";
}

export function sourceCreateArgs(form: SourceForm): KnowledgeSourceCreateArgs {
  const args: KnowledgeSourceCreateArgs = {
    url: form.url,
    name: form.name,
    sourceType: form.sourceType,
    maxPages: boundedNumber(form.maxPages, MAX_PAGES),
    autoRefresh: form.autoRefresh,
  };
  if (form.crawlPattern.trim() !== "") args.crawlPattern = form.crawlPattern;
  if (form.autoRefresh) args.refreshIntervalDays = boundedNumber(form.refreshIntervalDays, REFRESH_DAYS);
  return args;
}

// ---- search, filter and the list ----

export const SEARCH_MIN_CHARS = 2;
export const SEARCH_LIMIT = 10;
export const LIST_LIMIT = 50;

export type TypeFilter = "all" | string;

/**
 * Which query feeds the list: the search from two characters as typed (spaces
 * count, the filter does not apply), else the list with the type filter. The
 * query not in use is skipped.
 */
export function entryQueries(
  searchText: string,
  filter: TypeFilter,
): {
  list: { type?: string; limit: number } | "skip";
  search: { query: string; limit: number } | "skip";
} {
  if (searchText.length >= SEARCH_MIN_CHARS) {
    return { list: "skip", search: { query: searchText, limit: SEARCH_LIMIT } };
  }
  return { list: filter === "all" ? { limit: LIST_LIMIT } : { type: filter, limit: LIST_LIMIT }, search: "skip" };
}

export function emptyListText(searchText: string): string {
  return searchText !== "" ? "No results found" : "No entries yet";
}

// ---- the New Entry form ----

export interface EntryForm {
  type: string;
  title: string;
  content: string;
  summary: string;
  tags: string;
  domain: string;
}

export const entryFormDefaults: EntryForm = Object.freeze({
  type: "doc",
  title: "",
  content: "",
  summary: "",
  tags: "",
  domain: "",
});

export function canCreateEntry(form: EntryForm): boolean {
  return form.title.trim() !== "" && form.content.trim() !== "";
}

/** The tags text cut at commas, each piece trimmed, empty pieces dropped. */
export function parseTags(text: string): string[] {
  return text
    .split(",")
    .map((t) => t.trim())
    .filter((t) => t !== "");
}

export function entryCreateArgs(form: EntryForm): KnowledgeCreateArgs {
  const args: KnowledgeCreateArgs = {
    type: form.type,
    title: form.title,
    content: form.content,
    tags: parseTags(form.tags),
    createdBy: "human",
  };
  if (form.summary.trim() !== "") args.summary = form.summary;
  if (form.domain !== "") args.domain = form.domain;
  return args;
}

// ---- competitors ----

export interface CompetitorForm {
  name: string;
  domain: string;
  pricingUrl: string;
  trackPages: string;
}

export const competitorFormDefaults: CompetitorForm = Object.freeze({
  name: "",
  domain: "",
  pricingUrl: "",
  trackPages: "",
});

export function canAddCompetitor(form: CompetitorForm): boolean {
  return form.name.trim() !== "" && form.domain.trim() !== "";
}

/** The domain as a bare host: trimmed, without a leading http:// or https:// and one trailing "/". */
export function bareDomain(text: string): string {
  return text
    .trim()
    .replace(/^https?:\/\//i, "")
    .replace(/\/$/, "");
}

/** One address per line, each trimmed, blank lines dropped. */
export function trackedPages(text: string): string[] {
  return text
    .split(/\r?\n/)
    .map((l) => l.trim())
    .filter((l) => l !== "");
}

export function competitorCreateArgs(form: CompetitorForm): CompetitorCreateArgs {
  const args: CompetitorCreateArgs = { name: form.name.trim(), domain: bareDomain(form.domain), enabled: true };
  const pricing = form.pricingUrl.trim();
  if (pricing !== "") args.pricingUrl = pricing;
  const pages = trackedPages(form.trackPages);
  if (pages.length > 0) args.trackPages = pages;
  return args;
}

export function avatarLetter(name: string): string {
  return name.trim().charAt(0).toUpperCase() || "?";
}

export function trackedPagesText(count: number): string | null {
  if (count <= 0) return null;
  return `+${count} tracked page${count === 1 ? "" : "s"}`;
}

export function monitoringTooltip(enabled: boolean): string {
  return enabled ? "Disable monitoring" : "Enable monitoring";
}

/** How long "Crawl Now" keeps reading "Crawling..." after its call has settled. */
export const CRAWL_HOLD_MS = 2000;

export const texts = {
  confirmRemoveSource: "Delete this source? Crawled pages will remain in the knowledge base.",
  confirmDeleteEntry: "Are you sure you want to delete this entry?",
  confirmRemoveCompetitor: "Remove this competitor from tracking?",
} as const;
