// Readers of the Duvoviride runtime's command-line output (the program
// `hermes`). Pure functions over text; `superagentCli` runs the commands.

export interface SuperagentSkill {
  name: string;
  description: string | null;
  enabled: boolean;
  source: string | null;
  raw: string;
}

export interface SuperagentCronJob {
  id: string;
  schedule: string;
  prompt: string;
  nextRun: number | null;
  lastRun: number | null;
  status: "active" | "paused" | "unknown";
  raw: string;
}

export interface SuperagentConfigEntry {
  key: string;
  value: string;
}

export interface SuperagentCronStatus {
  running: boolean;
  raw: string;
}

export interface SuperagentGatewayStatus {
  raw: string;
  activePlatforms: string[];
}

export interface SuperagentUpdateCheck {
  upToDate: boolean | null;
  currentVersion: string | null;
  latestVersion: string | null;
  raw: string;
}

export interface SuperagentSessionStats {
  raw: string;
}

export interface SuperagentExecResult {
  exit_code: number | null;
  stdout: string;
  stderr: string;
}

export const superagentGatewayPlatforms = ["slack", "discord", "telegram", "whatsapp", "signal", "matrix", "teams", "messenger", "twitter", "x"] as const;

function contentLines(output: string): string[] {
  return output
    .split(/\r?\n/)
    .map((l) => l.trim())
    .filter((l) => l !== "" && !l.startsWith("#"));
}

function listLines(output: string, header: RegExp, empty: RegExp[]): string[] {
  return contentLines(output).filter((l) => !l.startsWith("─") && !header.test(l) && !empty.some((e) => e.test(l)));
}

const onMarker = /\[(enabled|on|active)\]/i;
const offMarker = /\[(disabled|off|inactive)\]/i;
const stateWords = /\[(enabled|on|active|disabled|off|inactive)\]/gi;

export function parseSkillsList(output: string): SuperagentSkill[] {
  const lines = listLines(output, /^(name|skills?)\b/i, [/^no skills (found|installed)/i, /^\(\s*0\s+skills\s*\)/i]);
  return lines.map((raw) => {
    const enabled = onMarker.test(raw) || raw.includes("✓") || (!offMarker.test(raw) && !raw.includes("✗"));
    const name = /^[A-Za-z0-9_.-]+/.exec(raw)?.[0] ?? raw.slice(0, 40);
    const rest = raw
      .slice(name.length)
      .replace(/^\s*[-:|]\s*/, "")
      .replace(stateWords, "")
      .trim();
    const source = /\(([A-Za-z0-9_-]+)\)/.exec(raw)?.[1] ?? null;
    return { name, description: rest === "" ? null : rest, enabled, source, raw };
  });
}

/** A time after "next" or "last": a date of digits and hyphens, optionally a clock time; null when absent, unreadable or zero. */
function timeAfter(line: string, word: "next" | "last"): number | null {
  const match = new RegExp(`\\b${word}(?::\\s*|\\s+)(\\d[\\d-]*(?: \\d[\\d:]*)?)`, "i").exec(line);
  if (!match) return null;
  const text = match[1]!;
  const value = /^\d+$/.test(text) ? Number(text) : Date.parse(text.replace(" ", "T"));
  return Number.isFinite(value) && value !== 0 ? value : null;
}

export function parseCronList(output: string): SuperagentCronJob[] {
  const lines = listLines(output, /^(id|jobs|cron)\b/i, [/^no (cron )?jobs (found|configured)/i, /^\(\s*0\s+jobs\s*\)/i]);
  return lines.map((raw) => {
    const id = /\b[A-Za-z0-9]{6,}(?:-[A-Za-z0-9]+)*\b/.exec(raw)?.[0] ?? raw.slice(0, 24);
    const schedule = /(?:^|\s)([*\d,/-]+(?:\s+[*\d,/-]+){4})(?=\s|$)/.exec(raw)?.[1] ?? "?";
    const status = /\bpaused\b/i.test(raw) ? "paused" : /\b(active|enabled)\b/i.test(raw) ? "active" : "unknown";
    return { id, schedule, prompt: raw.slice(0, 200), nextRun: timeAfter(raw, "next"), lastRun: timeAfter(raw, "last"), status, raw };
  });
}

export function parseConfigShow(output: string): SuperagentConfigEntry[] {
  return contentLines(output).flatMap((line) => {
    const match = /^([A-Za-z0-9_.[\]-]+)\s*[:=]\s*(.*)$/.exec(line);
    return match ? [{ key: match[1]!, value: match[2]!.trim() }] : [];
  });
}

export function cronStatusOf(output: string): SuperagentCronStatus {
  const running = /running|active|started/i.test(output) && !/not\s*running|stopped|inactive/i.test(output);
  return { running, raw: output };
}

export function gatewayStatusOf(output: string): SuperagentGatewayStatus {
  const lower = output.toLowerCase();
  const activePlatforms = superagentGatewayPlatforms.filter((p) => new RegExp(`\\b${p}\\b.*(running|active|enabled|connected|ok)`).test(lower));
  return { raw: output, activePlatforms };
}

function versionAfter(text: string, word: "latest" | "current"): string | null {
  return new RegExp(`${word}\\s*[:=]\\s*v?(\\d[A-Za-z0-9_.-]*)`, "i").exec(text)?.[1] ?? null;
}

export function updateCheckOf(result: SuperagentExecResult): SuperagentUpdateCheck {
  const raw = result.stdout === "" ? result.stderr : result.stdout;
  return {
    upToDate: result.exit_code === null ? null : result.exit_code === 0,
    currentVersion: versionAfter(raw, "current"),
    latestVersion: versionAfter(raw, "latest"),
    raw,
  };
}
