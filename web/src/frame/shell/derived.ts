// Values the shell derives from its subscriptions for the chrome.
import type { Agent, CurrentUser, Task } from "../backend";
import type { SidebarStatus, SidebarUser } from "../chrome";
import { nonEmpty } from "../page";

export function sidebarUser(user: CurrentUser | null | undefined): SidebarUser {
  const name = nonEmpty(user?.name) ?? nonEmpty(user?.email) ?? "User";
  const initialSource = nonEmpty(user?.name) ?? nonEmpty(user?.email) ?? "U";
  return {
    name,
    email: user?.email,
    org: nonEmpty(user?.organization?.name) ?? "Pentavo",
    initial: initialSource.charAt(0).toUpperCase(),
  };
}

export function topBarOrgLabel(user: CurrentUser | null | undefined): string {
  return nonEmpty(user?.organization?.name) ?? "workspace";
}

/**
 * The shell's own numbers, shown by the sidebar's status block and the
 * desktop title bar alike: agents not offline, tasks not done.
 */
export function sidebarStatus(agents: readonly Agent[], tasks: readonly Task[], executorAlive: boolean | undefined): SidebarStatus {
  return {
    agentsOnline: agents.filter((a) => a.status !== "offline").length,
    tasksActive: tasks.filter((t) => t.status !== "done").length,
    systemOnline: true,
    executorConnected: executorAlive === true,
  };
}

/** The pending-approvals banner shows while more approvals wait than when it was last dismissed. */
export function approvalsBannerShown(pending: number, dismissedAt: number): boolean {
  return pending > 0 && pending > dismissedAt;
}
