import { DOWNLOAD_HOST } from "../../../frame/desktop";

// The executor guide's rules: the platform from the user agent, the run
// command with the secret, the age of the last ping, the banner's row.

export const desktopDownloads = [{ platform: "mac-arm64", label: "Mac (Apple Silicon)", url: `${DOWNLOAD_HOST}/Druvo-latest-aarch64.dmg` }] as const;

export type Platform = "mac-arm64" | "windows" | "linux";

export function platformOf(userAgent: string): Platform {
  const ua = userAgent.toLowerCase();
  if (ua.includes("mac")) return "mac-arm64";
  if (ua.includes("win")) return "windows";
  if (ua.includes("linux")) return "linux";
  return "mac-arm64";
}

export const downloadFor = (platform: Platform) => desktopDownloads.find((d) => d.platform === platform) ?? null;

export const INSTALL_COMMAND = "npm install -g @anthropic-ai/claude-code && claude login";

/** What the run "Copy" puts on the clipboard; the only place the secret goes. */
export const runCommand = (secret: string | undefined) => (secret ? `EXECUTOR_SECRET=${secret} npm run executor` : "npm run executor");

/** Whole seconds since the last poll. */
export const lastPingSeconds = (lastPoll: number, now: number) => Math.round((now - lastPoll) / 1000);

export type ExecutionModeKey = "cloud_api" | "local_executor" | "remote_executor" | "none";

export function modeKeyOf(activeMode: unknown): ExecutionModeKey {
  return activeMode === "cloud_api" || activeMode === "local_executor" || activeMode === "remote_executor" ? activeMode : "none";
}
