// Addresses of this app that people outside it can open (share links).
// Inside the desktop window the page's own origin is the private
// druvo://localhost, which means nothing anywhere else, so links there are
// built on the hosted web address fixed when the front end is built.
import { isDesktop } from "./detect";

export interface AppUrlSetting {
  /** Whether the page runs inside the desktop window. */
  desktop: boolean;
  /** The hosted web address (the build setting VITE_DRUVO_PUBLIC_APP_URL), if any. */
  publicBase: string | undefined;
  /** The page's own origin. */
  origin: string;
}

/** The hosted web address as an http(s) base without a trailing slash; null when unset or not http(s). */
export function httpBase(value: string | undefined): string | null {
  if (!value) return null;
  try {
    const url = new URL(value);
    if (url.protocol !== "http:" && url.protocol !== "https:") return null;
    return `${url.origin}${url.pathname}`.replace(/\/+$/, "");
  } catch {
    return null;
  }
}

/** `path` ("/", "/#frame/abc", "#brief/x") under the base the setting names; null when there is none. */
export function appUrlFor(path: string, setting: AppUrlSetting): string | null {
  const base = setting.desktop ? httpBase(setting.publicBase) : setting.origin;
  if (!base) return null;
  return `${base}/${path.replace(/^\/+/, "")}`;
}

/**
 * The address under which others open `path` of this app: on the page's own
 * origin in a browser; inside the desktop window on the hosted web address,
 * or null when the build has none (never the private desktop origin).
 */
export function publicAppUrl(path: string): string | null {
  return appUrlFor(path, thisPageSetting());
}

/** The setting of the page that runs: where it runs and the build's hosted web address. */
export function thisPageSetting(): AppUrlSetting {
  return {
    desktop: isDesktop(),
    publicBase: import.meta.env.VITE_DRUVO_PUBLIC_APP_URL as string | undefined,
    origin: window.location.origin,
  };
}
