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
};
