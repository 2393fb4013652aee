// The one road from the user interface to the Duvoviride runtime's command
// line: `exec` over the desktop command `superagent_exec`, the named
// operations over it with their fixed arguments and time-outs, and
// `storageInfo`. Keeps no state; a command's rejection text reaches the
// caller unchanged. Outside the desktop shell every call rejects at once.
import { desktopInvoke, type ProgramCall } from "./desktopInvoke";
import { isDesktop } from "./detect";
import {
  cronStatusOf,
  gatewayStatusOf,
  parseConfigShow,
  parseCronList,
  parseSkillsList,
  updateCheckOf,
  type SuperagentConfigEntry,
  type SuperagentCronJob,
  type SuperagentCronStatus,
  type SuperagentExecResult,
  type SuperagentGatewayStatus,
  type SuperagentSessionStats,
  type SuperagentSkill,
  type SuperagentUpdateCheck,
} from "./superagentParse";

export * from "./superagentParse";

export const SUPERAGENT_NEEDS_DESKTOP = "Duvoviride runs only in the Druvo desktop app";

export interface SuperagentExecOptions {
  timeoutMs?: number;
  envOverrides?: Record<string, string>;
}

export interface SuperagentStorageInfo {
  home_path: string;
  install_path: string;
  sessions_db_bytes: number | null;
  memory_md_bytes: number | null;
  user_md_bytes: number | null;
}

function invoke<T>(...call: ProgramCall): Promise<T> {
  if (!isDesktop()) return Promise.reject(new Error(SUPERAGENT_NEEDS_DESKTOP));
  return desktopInvoke<T>(...call);
}

function exec(args: string[], opts?: SuperagentExecOptions): Promise<SuperagentExecResult> {
  const wire = opts ? { timeout_ms: opts.timeoutMs, env_overrides: opts.envOverrides ?? {} } : null;
  return invoke<SuperagentExecResult>("superagent_exec", { args, opts: wire });
}

const run = (timeoutMs: number, ...args: string[]) => exec(args, { timeoutMs });

export const superagentCli = {
  exec,
  async sessionsStats(): Promise<SuperagentSessionStats> {
    return { raw: (await run(10_000, "sessions", "stats")).stdout };
  },
  async skillsList(): Promise<SuperagentSkill[]> {
    const r = await run(15_000, "skills", "list");
    return r.exit_code === 0 ? parseSkillsList(r.stdout) : [];
  },
  async cronList(): Promise<SuperagentCronJob[]> {
    const r = await run(10_000, "cron", "list");
    return r.exit_code === 0 ? parseCronList(r.stdout) : [];
  },
  async cronStatus(): Promise<SuperagentCronStatus> {
    return cronStatusOf((await run(10_000, "cron", "status")).stdout);
  },
  async configShow(): Promise<SuperagentConfigEntry[]> {
    const r = await run(10_000, "config", "show");
    return r.exit_code === 0 ? parseConfigShow(r.stdout) : [];
  },
  async configPath(): Promise<string | null> {
    const r = await run(5_000, "config", "path");
    if (r.exit_code !== 0) return null;
    const path = r.stdout.trim();
    return path === "" ? null : path;
  },
  async gatewayStatus(): Promise<SuperagentGatewayStatus> {
    return gatewayStatusOf((await run(10_000, "gateway", "status")).stdout);
  },
  async updateCheck(): Promise<SuperagentUpdateCheck> {
    return updateCheckOf(await run(20_000, "update", "--check"));
  },
  storageInfo(): Promise<SuperagentStorageInfo> {
    return invoke<SuperagentStorageInfo>("superagent_storage_info", {});
  },
};
