import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** A tracked competitor; `domain` is a bare host name. */
export interface Competitor {
  _id: Id;
  name: string;
  domain: string;
  pricingUrl?: string;
  trackPages?: string[];
  enabled: boolean;
  lastCrawledAt?: number;
  lastChanges?: string;
  battleCard?: string;
  battleCardUpdatedAt?: number;
}

export type CompetitorCreateArgs = {
  name: string;
  domain: string;
  pricingUrl?: string;
  trackPages?: string[];
  enabled: boolean;
};

export const competitors = {
  list: query<NoArgs, Competitor[]>("competitors:list"),
  create: mutation<CompetitorCreateArgs, Id>("competitors:create"),
  update: mutation<{ id: Id; enabled: boolean }, null>("competitors:update"),
  triggerCrawl: mutation<{ id: Id }, null>("competitors:triggerCrawl"),
  remove: mutation<{ id: Id }, null>("competitors:remove"),
};
