// What changed between two snapshots of the watched queries, as the banners
// to raise. Pure: the watcher hook keeps the memory and sends the banners.
import { isBannerKindEnabled, type DesktopNotifPrefs, type DesktopNotification } from "./notifications";

export interface PendingApproval {
  _id: string;
  type?: string;
  proposedAction?: string;
  taskTitle?: string;
  taskId?: string;
}

export interface WatchedTask {
  _id: string;
  status: string;
  title: string;
  assignedTo?: string;
  lastReason?: string;
  lastError?: string;
  statusReason?: string;
  message?: string;
}

export type CliFlags = Record<"claude" | "codex" | "gemini" | "grok", boolean>;

const APPROVAL_BODY_LIMIT = 140;

function approvalBody(a: PendingApproval): string {
  if (a.proposedAction !== undefined && a.proposedAction !== null) return [...a.proposedAction].slice(0, APPROVAL_BODY_LIMIT).join("");
  if (a.taskTitle !== undefined && a.taskTitle !== null) return a.taskTitle;
  return "An agent is waiting for your approval.";
}

export function approvalBanners(
  approvals: PendingApproval[],
  seen: ReadonlySet<string>,
  prefs: DesktopNotifPrefs,
): { banners: DesktopNotification[]; seen: Set<string> } {
  const banners: DesktopNotification[] = [];
  if (isBannerKindEnabled("approval", prefs)) {
    for (const a of approvals) {
      if (seen.has(a._id)) continue;
      banners.push({
        title: a.type === "plan" ? "Plan ready for review" : "Approval needed",
        body: approvalBody(a),
        kind: "approval",
        ...(a.taskId ? { taskId: a.taskId } : {}),
        href: "#approvals",
      });
    }
  }
  return { banners, seen: new Set(approvals.map((a) => a._id)) };
}

function reasonOf(t: WatchedTask): string | undefined {
  return t.lastReason ?? t.lastError ?? t.statusReason ?? t.message;
}

function statusBanner(t: WatchedTask, prefs: DesktopNotifPrefs): DesktopNotification | null {
  const base = { taskId: t._id, href: `#task/${t._id}` };
  const reason = reasonOf(t);
  switch (t.status) {
    case "review_required":
      return isBannerKindEnabled("approval", prefs)
        ? { title: `${t.title} needs review`, body: reason ?? "An agent paused — review and decide next step.", kind: "approval", ...base }
        : null;
    case "done":
      return isBannerKindEnabled("task_complete", prefs)
        ? { title: `Done: ${t.title}`, body: `${t.assignedTo ?? "Agent"} finished — open to see result.`, kind: "task_complete", ...base }
        : null;
    case "failed":
      return isBannerKindEnabled("task_failed", prefs)
        ? { title: `Failed: ${t.title}`, body: reason ?? "Task hit an error — open for details.", kind: "task_failed", ...base }
        : null;
    case "cancelled":
      return isBannerKindEnabled("agent_paused", prefs)
        ? { title: `Cancelled: ${t.title}`, body: reason ?? "Task was cancelled.", kind: "agent_paused", ...base }
        : null;
    default:
      return null;
  }
}

export function taskBanners(
  tasks: WatchedTask[],
  previous: ReadonlyMap<string, string>,
  prefs: DesktopNotifPrefs,
): { banners: DesktopNotification[]; statuses: Map<string, string> } {
  const banners: DesktopNotification[] = [];
  for (const t of tasks) {
    const before = previous.get(t._id);
    if (before === undefined || before === t.status) continue;
    const banner = statusBanner(t, prefs);
    if (banner) banners.push(banner);
  }
  return { banners, statuses: new Map(tasks.map((t) => [t._id, t.status])) };
}

export function cliFlagsOf(status: Record<string, unknown>): CliFlags {
  return {
    claude: status.claude === true,
    codex: status.codex === true,
    gemini: status.gemini === true,
    grok: status.grok === true,
  };
}

export function cliAuthBanners(
  status: Record<string, unknown> | undefined | null,
  previous: CliFlags | null,
  prefs: DesktopNotifPrefs,
): { banners: DesktopNotification[]; flags: CliFlags | null } {
  if (!status) return { banners: [], flags: previous };
  const flags = cliFlagsOf(status);
  const banners: DesktopNotification[] = [];
  if (previous && isBannerKindEnabled("cli_auth", prefs)) {
    for (const tool of Object.keys(flags) as (keyof CliFlags)[]) {
      if (previous[tool] && !flags[tool]) {
        banners.push({
          title: `${tool} CLI logged out`,
          body: `Re-login to keep ${tool} running. Open Settings → Execution.`,
          kind: "cli_auth",
          href: "#settings/execution",
        });
      }
    }
  }
  return { banners, flags };
}
