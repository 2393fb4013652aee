// Reading the active tab from the address and deciding what the address
// bar should become when the tab changes.
import { tabFromWord, type TabId } from "./tabs";

export interface AddressLike {
  hash: string;
  pathname: string;
  search: string;
}

function firstSegment(text: string): string {
  const cut = text.indexOf("/");
  return cut === -1 ? text : text.slice(0, cut);
}

function hashSegment(hash: string): string {
  return firstSegment(hash.replace(/^#/, ""));
}

function pathSegment(pathname: string): string {
  return firstSegment(pathname.replace(/^\/+/, ""));
}

/** The first hash segment, else the first path segment, as a tab. */
export function readActiveTab(address: Pick<AddressLike, "hash" | "pathname">): TabId {
  const fromHash = hashSegment(address.hash);
  return tabFromWord(fromHash !== "" ? fromHash : pathSegment(address.pathname));
}

/** The share token of a "#frame/<token>" or "#brief/<token>" link. */
export function readShareToken(hash: string): string | null {
  const rest = hash.replace(/^#/, "");
  if (rest.startsWith("frame/") || rest.startsWith("brief/")) return rest.slice(6);
  return null;
}

/** The token of "#brief/<token>" alone: the signed-out view of a brief link. */
export function readBriefHashToken(hash: string): string | null {
  return hash.startsWith("#brief/") ? hash.slice(7) : null;
}

/** The task id of a "#task/<id>" link, the link desktop banners carry. */
export function readTaskLink(hash: string): string | null {
  const rest = hash.replace(/^#/, "");
  if (!rest.startsWith("task/")) return null;
  const id = rest.slice(5);
  return id !== "" ? id : null;
}

/**
 * The history entry to push after the active tab changed, or null. Nothing is
 * pushed while a sign-in redirect's "code" is still in the query, nor when the
 * address already names the tab.
 */
export function tabEntryToPush(address: AddressLike, tab: TabId): string | null {
  if (new URLSearchParams(address.search).has("code")) return null;
  const fromPath = pathSegment(address.pathname);
  const current = fromPath !== "" ? fromPath : hashSegment(address.hash);
  if (current === tab) return null;
  return "/" + tab + address.search;
}
