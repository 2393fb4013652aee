// Which addresses may become links. Addresses from data pass through
// `safeHref` before they reach an href or a src; `isBrowserOpenable` is the
// rule the outside-link opener shares.

const BROWSER_SCHEMES = new Set(["http:", "https:", "mailto:"]);
const OBSIDIAN_SCHEME = "obsidian:";

function parsedUrl(url: string): URL | undefined {
  try {
    return new URL(url);
  } catch {
    return undefined;
  }
}

/** Whether a page may open `url` in a browser: absolute http, https and mailto addresses only. */
export function isBrowserOpenable(url: string): boolean {
  const parsed = parsedUrl(url);
  return parsed !== undefined && BROWSER_SCHEMES.has(parsed.protocol);
}

export interface SafeHrefOptions {
  /** Also let obsidian: addresses through (for the vault links that open the notes app). */
  allowObsidian?: boolean;
}

/**
 * The address to put into a link, or undefined when it must not become one:
 * only absolute http, https and mailto addresses (and obsidian: on request).
 * Relative and scheme-relative addresses, javascript:, data:, file: and the
 * rest give no link. The answer is the address as the browser parses it.
 */
export function safeHref(url: unknown, options: SafeHrefOptions = {}): string | undefined {
  if (typeof url !== "string") return undefined;
  const parsed = parsedUrl(url);
  if (parsed === undefined) return undefined;
  const allowed = BROWSER_SCHEMES.has(parsed.protocol) || (options.allowObsidian === true && parsed.protocol === OBSIDIAN_SCHEME);
  return allowed ? parsed.href : undefined;
}
