// The agents command centre's ranked roster as functions of the agent and
// task lists and the moment it is computed for. No React, no back end.
import type { Agent, Task } from "../../../frame/backend";
import { safeColor, palette } from "../../../frame/design";
import { DAY, dailyCounts, shortAge } from "../ages";

const MONTH_WINDOW = 30 * DAY;

const present = (v: unknown): v is string => typeof v === "string" && v !== "";
const time = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

export const roleColors: Readonly<Record<string, string>> = {
  Orchestrator: palette.green,
  "Project ops": palette.amber,
  "Motion designer": palette.coral,
  Researcher: palette.lilac,
  Engineer: palette.blue,
  Quality: palette.violet,
  Design: palette.pink,
  Infrastructure: palette.violet,
  Content: palette.green,
  Lead: palette.amber,
  Specialist: palette.blue,
  Intern: palette.lilac,
  Agent: palette.pink,
};

const hashPalette: readonly string[] = [palette.green, palette.amber, palette.coral, palette.lilac, palette.blue, palette.violet, palette.pink];

function unsignedHash(text: string): number {
  let r = 7;
  for (let i = 0; i < text.length; i++) r = (Math.imul(r, 31) + text.charCodeAt(i)) >>> 0;
  return r;
}

type ColourSource = Pick<Agent, "color" | "role" | "type" | "persona"> & Partial<Pick<Agent, "_id" | "agentId" | "name">>;

/** The agent's own colour, else its role's, else one picked by a hash of its ids. */
export function agentColor(agent: ColourSource): string {
  const hashed = hashPalette[unsignedHash([agent._id, agent.agentId, agent.name].find(present) ?? "x") % hashPalette.length]!;
  const own = safeColor(agent.color, "");
  if (own) return own;
  const role = ([agent.role, agent.type, agent.persona].find(present) ?? "Agent").split(/[,/]/)[0]!.trim();
  return roleColors[role] ?? hashed;
}

export function agentRoleLabel(agent: Pick<Agent, "role" | "type" | "persona">): string {
  const raw = [agent.role?.trim(), agent.type, agent.persona].find(present) ?? "";
  const label = (raw || "Agent").split(/[.,—\-:]/)[0]!.trim() || "Agent";
  return label.length > 24 ? `${label.slice(0, 22)}…` : label;
}

export function formatUsdShort(value: unknown): string {
  if (typeof value !== "number" || !Number.isFinite(value)) return "—";
  if (value === 0) return "$0.00";
  if (value < 0.01) return "<$0.01";
  return `$${value.toFixed(2)}`;
}

/** Like the floor's ages, with whole months of 30 days from 60 days on. */
export const formatRosterAge = (t: number | null | undefined, now: number) => shortAge(t, now, { monthsFromDays: 60 });

/** Tasks by `assignedTo`, else `assignedAgent`, built once per list. */
export function groupByAssignee(tasks: readonly Task[]): Map<string, Task[]> {
  const groups = new Map<string, Task[]>();
  for (const task of tasks) {
    const key = [task.assignedTo, task.assignedAgent].find(present);
    if (!key) continue;
    const group = groups.get(key);
    if (group) group.push(task);
    else groups.set(key, [task]);
  }
  return groups;
}

export interface RosterEntry {
  id: string;
  letter: string;
  name: string;
  role: string;
  spec: "Lead" | "Intern" | "Specialist";
  colour: string;
  online: boolean;
  runs: number;
  score: number;
  cost: string;
  last: string;
  trend: number[];
  quote: string | null;
  tags: string[];
}

const isDone = (t: Task) => t.status === "done" || t.status === "completed";

function specOf(level: unknown): RosterEntry["spec"] {
  const l = typeof level === "string" ? level.toLowerCase() : "";
  return l === "lead" ? "Lead" : l === "intern" ? "Intern" : "Specialist";
}

function quoteOf(description: unknown): string | null {
  const d = typeof description === "string" ? description.trim() : "";
  if (d.length < 8) return null;
  return d.length > 200 ? `${d.slice(0, 197)}…` : d;
}

const randomId = () => `agent-${Math.random().toString(36).slice(2, 10)}`;

export function rosterEntryFor(agent: Agent, groups: Map<string, Task[]>, now: number): RosterEntry {
  const own = (present(agent.agentId) && groups.get(agent.agentId)) || (present(agent._id) && groups.get(agent._id)) || [];
  const runs = own.filter((t) => time(t.createdAt) !== 0 && now - time(t.createdAt) <= MONTH_WINDOW);
  const done = runs.filter(isDone).length;
  let latest = 0;
  for (const t of own) latest = Math.max(latest, time(t.completedAt), time(t.updatedAt), time(t.createdAt));
  const letterSource = agent.name?.trim() || agent.agentId || "";
  const cost = typeof agent.totalCostUsd === "number" ? agent.totalCostUsd : agent.costUsd;
  return {
    id: [agent.agentId, agent._id, agent.name].find(present) ?? randomId(),
    letter: letterSource ? letterSource.charAt(0).toUpperCase() : "·",
    name: [agent.name, agent.agentId].find(present) ?? "Unnamed agent",
    role: agentRoleLabel(agent),
    spec: specOf(agent.level),
    colour: agentColor(agent),
    online: typeof agent.status === "string" && agent.status.toLowerCase() === "online",
    runs: runs.length,
    score: runs.length ? Math.round((done / runs.length) * 100) : 0,
    cost: formatUsdShort(cost),
    last: own.length ? formatRosterAge(latest, now) : "—",
    trend: dailyCounts(
      own.map((t) => t.createdAt),
      7,
      now,
    ),
    quote: quoteOf(agent.description),
    tags: (Array.isArray(agent.capabilities) ? agent.capabilities : []).slice(0, 4),
  };
}

/** Most runs first, then highest score; equal entries keep list order. */
export function sortRoster(entries: readonly RosterEntry[]): RosterEntry[] {
  return entries
    .map((e, i) => ({ e, i }))
    .sort((a, b) => b.e.runs - a.e.runs || b.e.score - a.e.score || a.i - b.i)
    .map(({ e }) => e);
}

export function scoreColour(entry: Pick<RosterEntry, "runs" | "score">, muted: string): string {
  if (entry.runs === 0) return muted;
  return entry.score >= 80 ? palette.green : entry.score >= 40 ? palette.amber : palette.coral;
}

export interface RoleCount {
  role: string;
  count: number;
}

/** Entries per role label, in the order the labels first occur. */
export function roleMix(entries: readonly RosterEntry[]): RoleCount[] {
  const counts = new Map<string, number>();
  for (const e of entries) counts.set(e.role, (counts.get(e.role) ?? 0) + 1);
  return [...counts].map(([role, count]) => ({ role, count }));
}

/** The composition bar's segments: most common role first; equal counts keep first-occurrence order. */
export function compositionSegments(mix: readonly RoleCount[]): Array<RoleCount & { colour: string }> {
  return mix
    .map((m, i) => ({ m, i }))
    .sort((a, b) => b.m.count - a.m.count || a.i - b.i)
    .map(({ m }) => ({ ...m, colour: roleColors[m.role] ?? agentColor({ role: m.role }) }));
}

export type MixAdvice = { kind: "empty" } | { kind: "build-heavy" } | { kind: "research-heavy" } | { kind: "balanced"; roles: number };

export function fleetMixSummary(mix: readonly RoleCount[]): MixAdvice {
  const count = (...roles: string[]) => mix.filter((m) => roles.includes(m.role)).reduce((s, m) => s + m.count, 0);
  const n = mix.reduce((s, m) => s + m.count, 0);
  if (n === 0) return { kind: "empty" };
  const e = count("Engineer", "Engineering");
  const r = count("Researcher", "Research");
  const q = count("Quality");
  if (e + q > n / 2 && r < e / 3) return { kind: "build-heavy" };
  if (r > e) return { kind: "research-heavy" };
  return { kind: "balanced", roles: mix.length };
}

/** The week of the year: ceil((days since 1 January 00:00 local, with their fraction, + 1) ÷ 7). */
export function weekNumber(date: Date): number {
  const start = new Date(date.getFullYear(), 0, 1).getTime();
  return Math.ceil(((date.getTime() - start) / DAY + 1) / 7);
}

export interface RosterFigures {
  sorted: RosterEntry[];
  top: RosterEntry | null;
  online: number;
  total: number;
  leads: number;
  offline: number;
  mix: RoleCount[];
}

export function rosterFigures(agents: readonly Agent[], tasks: readonly Task[], now: number): RosterFigures {
  const groups = groupByAssignee(tasks);
  const entries = agents.map((a) => rosterEntryFor(a, groups, now));
  const sorted = sortRoster(entries);
  const online = entries.filter((e) => e.online).length;
  return {
    sorted,
    top: sorted[0] ?? null,
    online,
    total: entries.length,
    leads: entries.filter((e) => e.spec === "Lead").length,
    offline: entries.length - online,
    mix: roleMix(entries),
  };
}

export const countCaption = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "S"}`;
