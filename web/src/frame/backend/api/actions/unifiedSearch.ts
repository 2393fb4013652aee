import { action } from "../reference";

/** One hit of a unified search; `source` is a source key ("knowledge", "memory", …). */
export interface SearchHit {
  source: string;
  title: string;
  url?: string;
  snippet?: string;
  /** 0 to 1. */
  score: number;
}

/** How one source fared: its hit count and time, not configured, or an error. */
export interface SourceReport {
  source: string;
  hits: number;
  latencyMs: number;
  skipped: boolean;
  error?: string;
}

export interface UnifiedSearchAnswer {
  hits?: SearchHit[];
  reports?: SourceReport[];
}

export const unifiedSearch = {
  search: action<{ query: string; limit: number; sources: string[] }, UnifiedSearchAnswer>("actions/unifiedSearch:search"),
};
