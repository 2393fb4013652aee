import type { CurrentUser } from "../backend/api";
import type { TabId } from "./tabs";

/** Owner or admin. While the user record has not answered, nobody is. */
export function isAdminUser(user: CurrentUser | null | undefined): boolean {
  return user?.role === "owner" || user?.role === "admin";
}

export function isOwnerUser(user: CurrentUser | null | undefined): boolean {
  return user?.role === "owner";
}

export function isSuperAdminUser(user: CurrentUser | null | undefined): boolean {
  return user?.isSuperAdmin === true;
}

/**
 * The tab that is rendered. Gated tabs show the overview; the active tab
 * itself, and so the address bar, is left as it is.
 */
export function effectiveTab(active: TabId, user: CurrentUser | null | undefined): TabId {
  if ((active === "admin" || active === "team") && !isAdminUser(user)) return "overview";
  if (active === "platform" && !isSuperAdminUser(user)) return "overview";
  return active;
}
