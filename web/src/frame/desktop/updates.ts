// Checking for, installing and restarting into a newer desktop release.
import { isDesktop } from "./detect";
import { INSTALLER_URL, UPDATE_FEED_URL } from "./downloads";
import { openWithFallback } from "./externalLinks";
import type { UpdateDownloadEvent, UpdateFound } from "./nativeContract";
import { createChannel, serviceInvoke } from "./shellServices";

/** A newer release the shell's updater found, to download and install. */
export type UpdatePackage = UpdateFound;

export interface UpdateCheckResult {
  current: string;
  available: string | null;
  update: UpdatePackage | null;
}

/** A download event as the progress reads it: the updater's, or one that came without its data. */
export type DownloadEvent = UpdateDownloadEvent | { event: UpdateDownloadEvent["event"]; data?: undefined };

function stripV(version: string): string {
  return version.startsWith("v") || version.startsWith("V") ? version.slice(1) : version;
}

function leadingNumber(part: string): number {
  const match = /^\d+/.exec(part);
  return match ? Number(match[0]) : 0;
}

export function compareVersions(a: string, b: string): 1 | 0 | -1 {
  const pa = stripV(a).split(".");
  const pb = stripV(b).split(".");
  for (let i = 0; i < Math.max(pa.length, pb.length); i++) {
    const x = leadingNumber(pa[i] ?? "");
    const y = leadingNumber(pb[i] ?? "");
    if (x !== y) return x > y ? 1 : -1;
  }
  return 0;
}

export async function getAppVersion(): Promise<string | null> {
  if (!isDesktop()) return null;
  try {
    const version = await serviceInvoke("app", "version");
    return typeof version === "string" ? version : null;
  } catch {
    return null;
  }
}

export async function checkForUpdate(): Promise<UpdateCheckResult> {
  const current = (await getAppVersion()) ?? "0.0.0";
  const none: UpdateCheckResult = { current, available: null, update: null };
  if (!isDesktop()) return none;
  try {
    const pkg = await serviceInvoke("updater", "check");
    if (pkg && typeof pkg.version === "string" && compareVersions(pkg.version, current) > 0) {
      return { current, available: pkg.version, update: pkg };
    }
  } catch {
    // fall back to the feed
  }
  try {
    const reply = await fetch(UPDATE_FEED_URL, { cache: "no-store" });
    if (reply.ok) {
      const feed = (await reply.json()) as { version?: unknown };
      const version = feed.version === undefined || feed.version === null ? "" : stripV(String(feed.version));
      if (version && compareVersions(version, current) > 0) return { current, available: version, update: null };
    }
  } catch {
    // no update known
  }
  return none;
}

/** Progress of a download as the percentages its events produce. */
export class DownloadProgress {
  private total = 0;
  private received = 0;

  /** The percentage to report for `e` (null: unknown). */
  next(e: DownloadEvent): number | null {
    switch (e.event) {
      case "Started":
        this.total = e.data?.contentLength ?? 0;
        return this.total === 0 ? null : 0;
      case "Progress":
        this.received += e.data?.chunkLength ?? 0;
        return this.total === 0 ? null : Math.min(100, Math.round((this.received / this.total) * 100));
      case "Finished":
        return 100;
    }
  }
}

export async function installUpdate(update: UpdatePackage, onProgress: (percent: number | null) => void): Promise<void> {
  const progress = new DownloadProgress();
  const channel = createChannel<UpdateDownloadEvent>((e) => onProgress(progress.next(e)));
  try {
    await serviceInvoke("updater", "download_and_install", { ...update, onEvent: channel.descriptor });
  } finally {
    channel.close();
  }
}

export async function relaunchApp(): Promise<void> {
  await serviceInvoke("process", "restart");
}

export function openInstallerDownload(): void {
  void openWithFallback(INSTALLER_URL);
}
