// Typed calls of the desktop commands for the coding tools and the runtime's
// install. Each rejects with the command's text; outside the desktop shell at once.
import { desktopInvoke, type ProgramResult } from "./desktopInvoke";
import type { CliDetectResult, SuperagentStatus } from "./nativeContract";

/** Which coding tools this computer has. The answer is as the shell gives it; readers check its shape. */
export function cliDetect(): Promise<CliDetectResult> {
  return desktopInvoke<ProgramResult<"cli_detect">>("cli_detect", {});
}

/** Installs one coding tool; answers the installer's text when it gives one. */
export function cliInstall(tool: string): Promise<unknown> {
  return desktopInvoke<unknown>("cli_install", { tool });
}

/** Opens a terminal that runs the tool's sign-in command. */
export async function cliLogin(backend: string, command: string): Promise<void> {
  await desktopInvoke("cli_login", { backend, command });
}

export function superagentStatus(): Promise<SuperagentStatus> {
  return desktopInvoke<ProgramResult<"superagent_status">>("superagent_status", {});
}

export async function superagentInstall(): Promise<void> {
  await desktopInvoke("superagent_install", {});
}

export async function superagentReset(): Promise<void> {
  await desktopInvoke("superagent_reset", {});
}

export async function superagentUninstall(): Promise<void> {
  await desktopInvoke("superagent_uninstall", {});
}
