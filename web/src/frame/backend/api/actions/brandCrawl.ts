import { action } from "../reference";

/** What reading a website gives for the brand; each field optional, `error` when the site could not be read. */
export interface CrawledBrand {
  brandContext?: string;
  brandVoice?: string;
  brandTone?: string;
  brandTerminology?: string;
  error?: string;
}

export const brandCrawl = {
  generateBrandFromWebsite: action<{ websiteUrl: string }, CrawledBrand>("actions/brandCrawl:generateBrandFromWebsite"),
};
