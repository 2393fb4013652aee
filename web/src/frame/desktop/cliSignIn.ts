// Which coding tool the sign-in strip asks for, and confirming a sign-in
// through the executor's refresh endpoint.
import { codingTool, codingTools } from "./codingTools";
import { EXECUTOR_BASE_URL } from "./executorHealth";

/** The tools with a sign-in, in the strip's order. */
export type CliName = "claude" | "codex" | "gemini";

export const CLI_ORDER: readonly CliName[] = codingTools.filter((t) => t.signInCommand !== undefined).map((t) => t.id as CliName);

export const cliDisplayNames = Object.fromEntries(CLI_ORDER.map((id) => [id, codingTool(id).label])) as Record<CliName, string>;

export const cliLoginCommands = Object.fromEntries(CLI_ORDER.map((id) => [id, codingTool(id).signInCommand!])) as Record<CliName, string>;

/** A parallel engine's name (a tool id or the executor's backend id) to the tool it needs signed in. */
export const engineToCli: Record<string, CliName> = Object.fromEntries(
  CLI_ORDER.flatMap((id) => [
    [id, id],
    [codingTool(id).backend, id],
  ]),
);

export interface CliAuthStatus {
  checkedAt?: number;
  [cli: string]: boolean | number | undefined;
}

export function isRemoteExecutorClientId(id: string | undefined | null): boolean {
  if (!id) return false;
  const lower = id.toLowerCase();
  return lower.startsWith("remote") || lower.startsWith("fly-") || lower.startsWith("k8s-") || lower.includes("docker") || lower.includes("container");
}

export interface BannerInput {
  cliAuthStatus?: CliAuthStatus | null;
  executorAlive: boolean;
  executorClientId?: string | null;
  parallelEngines: string[];
  dismissed: ReadonlySet<CliName>;
}

export interface BannerChoice {
  cli: CliName;
  more: number;
}

/** The tool the strip shows and how many more wait behind it; null hides the strip. */
export function chooseBannerCli(input: BannerInput): BannerChoice | null {
  const status = input.cliAuthStatus;
  if (!status || !input.executorAlive || isRemoteExecutorClientId(input.executorClientId)) return null;
  const wanted = new Set<CliName>();
  for (const engine of input.parallelEngines) {
    const cli = engineToCli[engine];
    if (cli) wanted.add(cli);
  }
  if (wanted.size === 0) wanted.add("claude");
  const candidates = CLI_ORDER.filter((cli) => wanted.has(cli) && status[cli] === false && !input.dismissed.has(cli));
  if (candidates.length === 0) return null;
  return { cli: candidates[0], more: candidates.length - 1 };
}

/** "<name> needs login[ on <id>][ (+n more)]" */
export function bannerHeadline(choice: BannerChoice, executorClientId?: string | null): string {
  let text = `${cliDisplayNames[choice.cli]} needs login`;
  const id = executorClientId ?? "";
  const lower = id.toLowerCase();
  if (id && lower !== "unknown" && lower !== "executor") text += ` on ${id}`;
  if (choice.more > 0) text += ` (+${choice.more} more)`;
  return text;
}

export const CONFIRM_ATTEMPTS = 36;
export const CONFIRM_INTERVAL_MS = 5_000;

type Sleep = (ms: number) => Promise<void>;
const realSleep: Sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Asks the executor to re-read the tools' sign-in state every 5 s, at most
 * 36 times, until `cli` shows as signed in. Ends unconfirmed at the first
 * request that fails or a reply that is not JSON.
 */
export async function confirmCliLogin(cli: CliName, sleep: Sleep = realSleep): Promise<boolean> {
  for (let attempt = 1; attempt <= CONFIRM_ATTEMPTS; attempt++) {
    let body: { cliAuthStatus?: Record<string, unknown> };
    try {
      const reply = await fetch(`${EXECUTOR_BASE_URL}/refresh-cli-auth`, { method: "POST" });
      body = (await reply.json()) as typeof body;
      if (reply.ok && body?.cliAuthStatus?.[cli] === true) return true;
    } catch {
      return false;
    }
    if (attempt < CONFIRM_ATTEMPTS) await sleep(CONFIRM_INTERVAL_MS);
  }
  return false;
}
