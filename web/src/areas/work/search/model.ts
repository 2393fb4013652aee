// Unified search: the sources, the switches' texts, the search rule and the
// answer state where only the latest search's answer or failure is applied.
import { callMessage, type SearchHit, type SourceReport, type UnifiedSearchAnswer } from "../../../frame/backend";

export type { SearchHit, SourceReport };

export interface SearchSource {
  key: string;
  label: string;
  icon: string;
}

/** The eight sources in their display order. */
export const searchSources: readonly SearchSource[] = [
  { key: "knowledge", label: "Knowledge", icon: "📚" },
  { key: "memory", label: "Memory", icon: "🧠" },
  { key: "notion", label: "Notion", icon: "📝" },
  { key: "hubspot", label: "HubSpot", icon: "🟧" },
  { key: "linear", label: "Linear", icon: "📐" },
  { key: "gmail", label: "Gmail", icon: "✉️" },
  { key: "drive", label: "Drive", icon: "📁" },
  { key: "obsidian", label: "Obsidian", icon: "🟣" },
];

/** A source outside the eight shows its key with a neutral icon. */
export function sourceInfo(key: string): SearchSource {
  return searchSources.find((s) => s.key === key) ?? { key, label: key, icon: "🔎" };
}

/** The enabled sources at first, in the order they are sent. */
export const initialEnabled: readonly string[] = ["knowledge", "obsidian", "memory", "notion", "hubspot", "linear", "gmail", "drive"];

/** Switching off removes the key; switching on again appends it at the end. */
export function toggleSource(enabled: readonly string[], key: string): string[] {
  return enabled.includes(key) ? enabled.filter((k) => k !== key) : [...enabled, key];
}

export const DEBOUNCE_MS = 350;
export const MIN_QUERY = 2;
export const HIT_LIMIT = 5;

/** The action's arguments, or null when the settled query is too short to send. */
export function searchArgs(settled: string, enabled: readonly string[]): { query: string; limit: number; sources: string[] } | null {
  return settled.length < MIN_QUERY ? null : { query: settled, limit: HIT_LIMIT, sources: [...enabled] };
}

export function switchTooltip(label: string, report: SourceReport | undefined): string {
  if (!report) return label;
  if (report.skipped) return `${label}: not configured`;
  if (report.error) return `${label}: ${report.error}`;
  return `${label} · ${report.hits} hits · ${report.latencyMs}ms`;
}

/** The count a switch shows: only for a report that is neither skipped nor failed. */
export function switchCount(report: SourceReport | undefined): number | null {
  return report && !report.skipped && !report.error ? report.hits : null;
}

export function reportStatus(report: SourceReport): string {
  if (report.skipped) return "not configured";
  if (report.error) return "error";
  return `${report.hits} · ${report.latencyMs}ms`;
}

export function scorePercent(score: unknown): string | null {
  return typeof score === "number" && Number.isFinite(score) ? `${Math.round(score * 100)}%` : null;
}

export function searchFailureMessage(error: unknown): string {
  return callMessage(error, "Search failed");
}

// ---- answer state ----

export interface ResultsState {
  /** The number of the latest search; answers of earlier numbers are dropped. */
  latest: number;
  searching: boolean;
  error: string | null;
  hits: SearchHit[];
  reports: SourceReport[];
}

export const initialResults: ResultsState = Object.freeze({ latest: 0, searching: false, error: null, hits: [], reports: [] });

export type ResultsEvent =
  | { type: "cleared"; seq: number }
  | { type: "sent"; seq: number }
  | { type: "answered"; seq: number; answer: UnifiedSearchAnswer | null | undefined }
  | { type: "failed"; seq: number; message: string };

export function resultsReducer(state: ResultsState, event: ResultsEvent): ResultsState {
  switch (event.type) {
    case "cleared":
      return { latest: event.seq, searching: false, error: null, hits: [], reports: [] };
    case "sent":
      return { ...state, latest: event.seq, searching: true, error: null };
    case "answered":
      if (event.seq !== state.latest) return state;
      return {
        ...state,
        searching: false,
        hits: event.answer?.hits ?? [],
        reports: event.answer?.reports ?? [],
      };
    case "failed":
      // The previous answer stays until the next one replaces it.
      if (event.seq !== state.latest) return state;
      return { ...state, searching: false, error: event.message };
  }
}

export function showNoMatches(settled: string, state: ResultsState): boolean {
  return settled !== "" && !state.searching && state.hits.length === 0 && state.error === null;
}

export const texts = {
  title: "Unified search",
  intro: "One query, every connected source. Memories, knowledge base, Notion, HubSpot, Linear, Gmail, Drive.",
  placeholder: "Search across memory, docs, Notion, HubSpot, Linear, Gmail, Drive…",
  searching: "Searching…",
  noMatches: "No matches across the selected sources. Try broadening the query or toggling more sources on.",
  sourceStatus: "Source status:",
} as const;
