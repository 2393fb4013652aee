// Outside addresses the settings panels show, fixed when the front end is
// built. Each is an http(s) address without a trailing "/", or its fallback.

function buildAddress(...candidates: Array<string | undefined>): string | null {
  for (const value of candidates) {
    if (!value) continue;
    try {
      const url = new URL(value);
      if (url.protocol === "http:" || url.protocol === "https:") return `${url.origin}${url.pathname}`.replace(/\/+$/, "");
    } catch {
      // not an address: try the next
    }
  }
  return null;
}

const env = import.meta.env as Record<string, string | undefined>;

/**
 * The back-end service's web address, under which it serves the mobile
 * interface ("/api/mobile"): the build setting VITE_DRUVO_SERVICE_WEB_URL,
 * else the hosted web application's address, else a placeholder that says
 * what belongs there.
 */
export const serviceWebAddress: string =
  buildAddress(env.VITE_DRUVO_SERVICE_WEB_URL, env.VITE_DRUVO_PUBLIC_APP_URL) ?? "https://your-druvo-address";
