import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One entry of the organisation's knowledge base. */
export interface KnowledgeEntry {
  _id: Id;
  type: string;
  title: string;
  content: string;
  summary?: string;
  tags?: string[];
  domain?: string;
  sourceUrl?: string;
  createdBy?: string;
  updatedAt?: number;
}

export type KnowledgeCreateArgs = {
  type: string;
  title: string;
  content: string;
  summary?: string;
  tags: string[];
  domain?: string;
  createdBy: string;
};

export const knowledge = {
  list: query<{ type?: string; limit?: number }, KnowledgeEntry[]>("knowledge:list"),
  search: query<{ query: string; limit?: number }, KnowledgeEntry[]>("knowledge:search"),
  create: mutation<KnowledgeCreateArgs, Id>("knowledge:create"),
  remove: mutation<{ id: Id }, null>("knowledge:remove"),
  seed: mutation<NoArgs, null>("knowledge:seed"),
  // The settings page's Obsidian sync
  syncObsidianBatch: mutation<{ entries: ObsidianKnowledgeEntry[] }, { created?: number; updated?: number }>("knowledge:syncObsidianBatch"),
};

/** One vault note as the Obsidian sync sends it; the service deduplicates a user's notes by `externalId`. */
export interface ObsidianKnowledgeEntry {
  externalId: string;
  title: string;
  content: string;
  sourceUrl: string;
  tags: string[];
}
