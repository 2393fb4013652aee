// Values the shell derives from its subscriptions for the chrome and pages.
import type { Agent, CurrentUser, Task } from "../backend/api";

export interface SidebarCounts {
  tasks: number;
  agents: number;
  approvals: number;
  improvements: number;
}

export interface SidebarStatus {
  agentsOnline: number;
  tasksActive: number;
  systemOnline: boolean;
  executorConnected: boolean;
}

export interface SidebarUser {
  name: string;
  email?: string;
  org: string;
  initial: string;
}

function nonEmpty(text: string | undefined | null): string | undefined {
  return typeof text === "string" && text !== "" ? text : undefined;
}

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

/** The first word of the name, else of the e-mail (cut at a blank or "@"); none when empty. */
export function firstNameOf(user: CurrentUser | null | undefined): string | undefined {
  const source = nonEmpty(user?.name) ?? nonEmpty(user?.email);
  if (!source) return undefined;
  return nonEmpty(source.split(/[\s@]/)[0]);
}

export function orgNameOf(user: CurrentUser | null | undefined): string | undefined {
  return nonEmpty(user?.organizationName) ?? nonEmpty(user?.organization?.name);
}

export function sidebarStatus(
  agents: readonly Agent[],
  tasks: readonly Task[],
  executorAlive: boolean | undefined,
): SidebarStatus {
  return {
    agentsOnline: agents.filter((a) => a.status !== "offline").length,
    tasksActive: tasks.filter((t) => t.status !== "done").length,
    systemOnline: true,
    executorConnected: executorAlive === true,
  };
}

export function titleBarCounts(agents: readonly Agent[], tasks: readonly Task[]) {
  return {
    agentsOnline: agents.filter((a) => a.status === "online").length,
    activeTasks: tasks.filter((t) => t.status === "in_progress").length,
  };
}

/** The pending-approvals banner shows while more approvals wait than when it was last dismissed. */
export function approvalsBannerShown(pending: number, dismissedAt: number): boolean {
  return pending > 0 && pending > dismissedAt;
}
