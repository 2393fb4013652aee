import type { Id } from "../records";
import { action } from "../reference";

export const crawlKnowledge = {
  /** Runs the crawl of one website source to its end. */
  crawlSource: action<{ sourceId: Id }, null>("actions/crawlKnowledge:crawlSource"),
};
