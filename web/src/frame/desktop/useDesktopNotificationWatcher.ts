// Raises an operating-system banner for each change worth telling in the
// pending approvals, the task statuses and the coding tools' sign-in state.
import { useEffect, useRef } from "react";
import { api, skip, useBackendAuth, useQuery } from "../backend";
import { approvalBanners, cliAuthBanners, taskBanners, type CliFlags, type PendingApproval, type WatchedTask } from "./notificationDiff";
import { ensureNotificationPermission, readDesktopNotifPrefs, sendDesktopNotification, type DesktopNotification } from "./notifications";

function send(banners: DesktopNotification[]): void {
  for (const banner of banners) void sendDesktopNotification(banner).catch(() => false);
}

export function useDesktopNotificationWatcher(): void {
  const { isAuthenticated } = useBackendAuth();
  const approvals = useQuery(api.approvals.listPending, isAuthenticated ? {} : skip) as PendingApproval[] | undefined;
  const tasks = useQuery(api.tasks.list, isAuthenticated ? {} : skip) as WatchedTask[] | undefined;
  const execution = useQuery(api.settings.getExecutionConfig, isAuthenticated ? {} : skip);

  const seenApprovals = useRef<Set<string>>(new Set());
  const taskStatuses = useRef<Map<string, string>>(new Map());
  const cliFlags = useRef<CliFlags | null>(null);

  useEffect(() => {
    void ensureNotificationPermission().catch(() => false);
  }, []);

  useEffect(() => {
    if (!approvals) return;
    const { banners, seen } = approvalBanners(approvals, seenApprovals.current, readDesktopNotifPrefs());
    seenApprovals.current = seen;
    send(banners);
  }, [approvals]);

  useEffect(() => {
    if (!tasks) return;
    const { banners, statuses } = taskBanners(tasks, taskStatuses.current, readDesktopNotifPrefs());
    taskStatuses.current = statuses;
    send(banners);
  }, [tasks]);

  useEffect(() => {
    if (!execution) return;
    const { banners, flags } = cliAuthBanners(execution.cliAuthStatus, cliFlags.current, readDesktopNotifPrefs());
    cliFlags.current = flags;
    send(banners);
  }, [execution]);
}
