import { text } from "../args";
import { seedBrandCrawlSites } from "../../seed/onboarding";
import { action, defineModule, requireOrg } from "../registry";

// Reading a website for the brand voice. Nothing is fetched: the stand-in
// answers the texts stored for a known test domain ("brandCrawlSites"
// rows), and an error for any other address.

/** The host of a typed address ("https://www.acme.test/about" → "acme.test"); null when there is none. */
export function siteHost(typed: string): string | null {
  const trimmed = typed.trim();
  if (trimmed === "") return null;
  try {
    const url = new URL(/^[a-z][a-z0-9+.-]*:\/\//i.test(trimmed) ? trimmed : `https://${trimmed}`);
    return url.hostname.toLowerCase().replace(/^www\./, "") || null;
  } catch {
    return null;
  }
}

export const brandCrawl = defineModule(
  "actions/brandCrawl",
  {
    generateBrandFromWebsite: action({
      args: { websiteUrl: text },
      handler(ctx, args) {
        requireOrg(ctx);
        const host = siteHost(args.websiteUrl);
        if (host === null) return { error: "Enter a website address such as acme.com" };
        const site = ctx.db.all("brandCrawlSites").find((s) => s.domain === host);
        if (!site) return { error: `Could not read ${host}: the site did not answer` };
        const out: Record<string, string> = {};
        for (const key of ["brandContext", "brandVoice", "brandTone", "brandTerminology"]) {
          if (typeof site[key] === "string") out[key] = site[key] as string;
        }
        return out;
      },
    }),
  },
  seedBrandCrawlSites,
);
