import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** A website the service crawls into the knowledge base. */
export interface KnowledgeSource {
  _id: Id;
  name: string;
  url: string;
  sourceType: string;
  status: string;
  pagesIndexed?: number;
  lastCrawledAt?: number;
  maxPages?: number;
  crawlPattern?: string;
  autoRefresh?: boolean;
  refreshIntervalDays?: number;
}

export type KnowledgeSourceCreateArgs = {
  url: string;
  name: string;
  sourceType: string;
  maxPages: number;
  crawlPattern?: string;
  autoRefresh: boolean;
  refreshIntervalDays?: number;
};

export const knowledgeSources = {
  list: query<NoArgs, KnowledgeSource[]>("knowledgeSources:list"),
  create: mutation<KnowledgeSourceCreateArgs, Id>("knowledgeSources:create"),
  triggerRecrawl: mutation<{ id: Id }, null>("knowledgeSources:triggerRecrawl"),
  remove: mutation<{ id: Id }, null>("knowledgeSources:remove"),
};

// The remote-control chat's crawl progress.
export interface KnowledgeSource {
  pagesFound?: number;
}
