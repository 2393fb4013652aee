import { isSettingsTabKey, type SettingsTabKey } from "./tabKeys";

// Which settings tab the address names, and what the address becomes when
// the tab changes. Links name a tab as "#settings/<key>"; the shell shows
// routes as paths, so by the time the page reads the address it is often
// "/settings/<key>". Both forms are read by one rule and the path form is
// written back.

export const SETTINGS_TAB_STORAGE_KEY = "druvo-settings-tab";

export interface SettingsAddress {
  hash: string;
  pathname: string;
  search: string;
}

const KEY_SHAPE = /^[a-z-]+$/;

function keyAfter(text: string, prefix: string): SettingsTabKey | null {
  if (!text.startsWith(prefix)) return null;
  const key = text.slice(prefix.length);
  return KEY_SHAPE.test(key) && isSettingsTabKey(key) ? key : null;
}

/** The tab of "#settings/<key>", else of the path "/settings/<key>"; only an exact known key counts. */
export function tabKeyFromAddress(address: Pick<SettingsAddress, "hash" | "pathname">): SettingsTabKey | null {
  return keyAfter(address.hash, "#settings/") ?? keyAfter(address.pathname, "/settings/");
}

/** The tab to open at mount: the address's, else the remembered one, else "setup". */
export function initialSettingsTab(address: SettingsAddress | null, readStored: () => string | null): SettingsTabKey {
  if (address === null) return "setup";
  const fromAddress = tabKeyFromAddress(address);
  if (fromAddress) return fromAddress;
  let stored: string | null = null;
  try {
    stored = readStored();
  } catch {
    stored = null;
  }
  return isSettingsTabKey(stored) ? stored : "setup";
}

/**
 * The address to put in place of the current history entry after the tab
 * became `key`, or null to leave it: only an address naming a settings
 * sub-route is rewritten, to "/settings/<key>" with its query; a bare
 * "/settings" (the shell's own entry) stays as it is.
 */
export function settingsAddressToWrite(address: SettingsAddress, key: SettingsTabKey): string | null {
  const subRoute = address.hash.startsWith("#settings/") || address.pathname.startsWith("/settings/");
  if (!subRoute) return null;
  const target = `/settings/${key}`;
  if (address.pathname === target && address.hash === "") return null;
  return target + address.search;
}
