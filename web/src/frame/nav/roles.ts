import type { CurrentUser } from "../backend";
import { pageOf, type RoleGate } from "./pageTable";
import { defaultTab, type TabId } from "./tabs";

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

/** Whether a user passes a tab's role gate; a tab without one is open to everybody. */
export function passesGate(gate: RoleGate | undefined, user: CurrentUser | null | undefined): boolean {
  if (gate === "admins") return isAdminUser(user);
  if (gate === "superAdmins") return isSuperAdminUser(user);
  return true;
}

/**
 * The tab that is rendered. Gated tabs show the overview; the active tab
 * itself, and so the address bar, is left as it is.
 */
export function effectiveTab(active: TabId, user: CurrentUser | null | undefined): TabId {
  return passesGate(pageOf(active).gate, user) ? active : defaultTab;
}
