// The fleet floor's figures as functions of the agent and task lists and the
// moment they are computed for. No React, no back end.
import type { Agent, CostSummary, ExecutionBackendStatus, Task } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import { DAY, dailyCounts, plural, shortAge, signedTextHash } from "../ages";

export const FLASH_MS = 2000;
export const TICK_MS = 10_000;
export const DAILY_BUDGET_USD = 25;
export const RING_SIZE = 12;
const WEEK = 7 * DAY;
const FULL_RUN_MS = 30 * 60_000;

export const fleetPalette: readonly string[] = [
  palette.green,
  palette.amber,
  palette.coral,
  palette.lilac,
  palette.blue,
  palette.pink,
  palette.violet,
  palette.sky,
  palette.emerald,
  palette.rose,
  palette.yellow,
];

export function fleetColorFor(text: string): string {
  return fleetPalette[Math.abs(signedTextHash(text)) % fleetPalette.length]!;
}

/** "—" without a time, "soon" ahead, else 42s, 5m, 3h or 3d. */
export const formatAgeShort = (t: number | null | undefined, now: number) => shortAge(t, now);

export interface FloorWork {
  id: string;
  title: string;
  progress: number;
}

export interface FloorEntry {
  id: string;
  letter: string;
  name: string;
  role: string;
  spec: "Lead" | "Specialist";
  colour: string;
  online: boolean;
  lastSeen: string;
  tags: string[];
  trend: number[];
  working: FloorWork | null;
}

const present = (v: unknown): v is string => typeof v === "string" && v !== "";
const time = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

/** Tasks by each of their `assignedTo` and `assignedAgent`, built once per list. */
export function tasksByAssignee(tasks: readonly Task[]): Map<string, Task[]> {
  const groups = new Map<string, Task[]>();
  const add = (key: unknown, task: Task) => {
    if (!present(key)) return;
    const group = groups.get(key);
    if (group) group.push(task);
    else groups.set(key, [task]);
  };
  for (const task of tasks) {
    add(task.assignedTo, task);
    if (task.assignedAgent !== task.assignedTo) add(task.assignedAgent, task);
  }
  return groups;
}

function tasksOf(keys: readonly unknown[], groups: Map<string, Task[]>): Task[] {
  const seen = new Set<Task>();
  for (const key of keys) {
    if (!present(key)) continue;
    for (const task of groups.get(key) ?? []) seen.add(task);
  }
  return [...seen];
}

function floorId(agent: Agent): string {
  return [agent.agentId, agent._id, agent.name].find(present) ?? "";
}

function isLeadName(name: string, role: string): boolean {
  return /lead|orchestrator|swarm|atlas/i.test(name) || /lead/i.test(role);
}

function agentOnline(agent: Agent, now: number): boolean {
  if (agent.status === "offline") return false;
  if (agent.status === "online" || agent.status === "busy" || agent.status === "active") return true;
  const seen = time(agent.lastActiveAt) || time(agent.lastSeenAt);
  return seen !== 0 && now - seen < WEEK;
}

function tagsOf(role: string, description: unknown): string[] {
  const tags: string[] = [];
  const add = (tag: string) => {
    if (tags.length < 3 && !tags.includes(tag)) tags.push(tag);
  };
  add(role.toLowerCase());
  const words = (typeof description === "string" ? description : "")
    .toLowerCase()
    .replace(/[^a-z0-9\s]/g, "")
    .split(/\s+/)
    .filter((w) => w.length >= 4 && w.length <= 14)
    .slice(0, 2);
  words.forEach(add);
  return tags;
}

const taskTouched = (t: Task) => time(t.updatedAt) || time(t.createdAt);

function liveWork(agent: Agent, own: readonly Task[], now: number): FloorWork | null {
  let live: Task | null = null;
  for (const task of own) {
    if (task.status !== "in_progress") continue;
    if (!live || taskTouched(task) > taskTouched(live)) live = task;
  }
  if (live) {
    const created = time(live.createdAt);
    return {
      id: present(live._id) ? live._id.slice(-6).toUpperCase() : "TASK",
      title: present(live.title) ? live.title : "(untitled)",
      progress: created ? Math.min(0.95, Math.max(0, (now - created) / FULL_RUN_MS)) : 0,
    };
  }
  if (agent.status === "busy") return { id: "LIVE", title: "Working — task not in tasks table", progress: 0.5 };
  return null;
}

/** One floor entry per agent, in list order. */
export function buildFloorEntries(agents: readonly Agent[], groups: Map<string, Task[]>, now: number): FloorEntry[] {
  return agents.map((agent) => {
    const id = floorId(agent);
    const rawName = present(agent.name) ? agent.name : "";
    const name = rawName || "Agent";
    const role = [agent.type, agent.role].find(present) ?? "Specialist";
    const own = tasksOf([id, agent.agentId, agent._id], groups);
    let latest = 0;
    for (const t of own) latest = Math.max(latest, time(t.completedAt) || time(t.updatedAt) || time(t.createdAt));
    const letter = /[A-Za-z0-9]/.exec(rawName)?.[0]?.toUpperCase() ?? "·";
    return {
      id,
      letter,
      name,
      role,
      spec: isLeadName(rawName, role) ? "Lead" : "Specialist",
      colour: fleetColorFor(rawName),
      online: agentOnline(agent, now),
      lastSeen: formatAgeShort(time(agent.lastActiveAt) || time(agent.lastSeenAt) || latest, now),
      tags: tagsOf(role, agent.description),
      trend: dailyCounts(
        own.map((t) => t.createdAt),
        7,
        now,
      ),
      working: liveWork(agent, own, now),
    };
  });
}

const isDone = (t: Task) => t.status === "done" || t.status === "completed";
const doneAt = (t: Task) => time(t.completedAt) || time(t.updatedAt);

export interface FleetCounts {
  total: number;
  online: number;
  working: number;
  idle: number;
  open: number;
  running: number;
  completed24h: number;
  load: number;
}

/** The counts that move only with the lists. */
export function fleetCounts(agents: readonly Agent[], tasks: readonly Task[], entries: readonly FloorEntry[], now: number): FleetCounts {
  const online = agents.filter((a) => a.status !== "offline").length;
  const working = entries.filter((e) => e.working).length;
  const open = tasks.filter((t) => !isDone(t)).length;
  const running = tasks.filter((t) => t.status === "in_progress").length;
  const completed24h = tasks.filter((t) => isDone(t) && doneAt(t) !== 0 && now - doneAt(t) <= DAY).length;
  return {
    total: agents.length,
    online,
    working,
    idle: online - working,
    open,
    running,
    completed24h,
    load: open > 0 ? Math.min(1, running / open) : 0,
  };
}

export interface LeadAndRing {
  lead: FloorEntry | null;
  ring: FloorEntry[];
}

export function leadAndRing(entries: readonly FloorEntry[]): LeadAndRing {
  const lead = entries.find((e) => e.spec === "Lead") ?? entries[0] ?? null;
  return { lead, ring: entries.filter((e) => e !== lead).slice(0, RING_SIZE) };
}

/** Centre of ring place i of n on the 720 × 380 drawing: clockwise from straight above the lead. */
export function ringPlace(i: number, n: number): { x: number; y: number } {
  const a = (i / Math.max(1, n)) * 2 * Math.PI - Math.PI / 2;
  return { x: 360 + Math.cos(a) * 235, y: 200 + Math.sin(a) * 145 };
}

export function ringLabel(name: string): string {
  const trimmed = name.trim();
  return trimmed.length > 14 ? `${trimmed.slice(0, 13)}…` : trimmed;
}

export function loadColour(load: number): string {
  return load > 0.75 ? palette.coral : load > 0.4 ? palette.amber : palette.green;
}

// ---- figures that move with the clock (the 10 s tick)

export interface LastCompletion {
  age: string;
  stale: boolean;
  ever: boolean;
}

export function lastCompletion(tasks: readonly Task[], now: number): LastCompletion {
  let latest = 0;
  for (const t of tasks) if (isDone(t)) latest = Math.max(latest, doneAt(t));
  return { age: formatAgeShort(latest, now), stale: latest !== 0 && now - latest > DAY, ever: latest !== 0 };
}

export function offlineNote(agents: readonly Agent[], now: number): string {
  const offline = agents.filter((a) => a.status === "offline");
  if (offline.length === 0) return "all agents online";
  const seen = (a: Agent) => time(a.lastActiveAt) || time(a.lastSeenAt);
  if (offline.length === 1) {
    const a = offline[0]!;
    return `1 offline · ${present(a.name) ? a.name : "Agent"} · ${formatAgeShort(seen(a), now)}`;
  }
  const times = offline.map(seen).filter((t) => t !== 0);
  const oldest = times.length ? formatAgeShort(Math.min(...times), now) : "—";
  return `${offline.length} offline · oldest ${oldest}`;
}

export interface ExecutorLine {
  alive: boolean;
  client: string;
  lastPoll: string;
}

export function executorLine(health: ExecutionBackendStatus | null | undefined, now: number): ExecutorLine {
  const poll = time(health?.executorLastPoll);
  return {
    alive: health?.executorAlive === true,
    client: present(health?.executorClientId) ? health.executorClientId : "executor",
    lastPoll: poll ? `last ${formatAgeShort(poll, now)} ago` : "not seen yet",
  };
}

// ---- the stat tiles

export interface StatTile {
  key: string;
  accent: string;
  value: string;
  of: string;
  share: number;
  sub: string;
}

export function dailyCost(summary: CostSummary | null | undefined): number {
  const daily = summary?.daily;
  return typeof daily === "number" && Number.isFinite(daily) ? daily : 0;
}

export function statTiles(counts: FleetCounts, clock: { note: string; last: LastCompletion }, cost: number): StatTile[] {
  const { total, online, open, running, completed24h } = counts;
  const runShare = open > 0 ? running / open : 0;
  const budgetShare = Math.min(1, cost / DAILY_BUDGET_USD);
  const completedSub =
    completed24h > 0
      ? `${completed24h} ${plural(completed24h, "task")} done today`
      : clock.last.ever
        ? `last completion ${clock.last.age} ago${clock.last.stale ? " · ⚠ stale" : ""}`
        : "no completions yet";
  const costSub =
    budgetShare >= 1
      ? "⚠ budget exceeded — capping new runs"
      : budgetShare > 0.8
        ? "approaching daily cap"
        : budgetShare > 0
          ? `${Math.round(budgetShare * 100)}% of daily budget used`
          : "no spend today";
  return [
    {
      key: "AGENTS ONLINE",
      accent: palette.green,
      value: String(online),
      of: total > 0 ? `/ ${total}` : "",
      share: total > 0 ? online / total : 0,
      sub: clock.note,
    },
    {
      key: "TASKS RUNNING",
      accent: palette.amber,
      value: String(running),
      of: open > 0 ? `/ ${open}` : "",
      share: runShare,
      sub: open > 0 ? `of ${open} active · ${runShare > 0.85 ? "near capacity" : "capacity ok"}` : "no tasks queued",
    },
    { key: "COMPLETED · 24H", accent: palette.coral, value: String(completed24h), of: "", share: Math.min(1, completed24h / 10), sub: completedSub },
    { key: "COST · 24H", accent: palette.blue, value: `$${cost.toFixed(2)}`, of: `/ $${DAILY_BUDGET_USD} budget`, share: budgetShare, sub: costSub },
  ];
}

// ---- the flash set

/** The busy ids: busy agents and the assignees of running tasks. */
export function busyIds(agents: readonly Agent[], tasks: readonly Task[]): Set<string> {
  const ids = new Set<string>();
  for (const a of agents) {
    const id = [a.agentId, a._id].find(present);
    if (a.status === "busy" && id) ids.add(id);
  }
  for (const t of tasks) {
    const id = [t.assignedTo, t.assignedAgent].find(present);
    if (t.status === "in_progress" && id) ids.add(id);
  }
  return ids;
}

/** The ids in exactly one of the two sets; null when the sets are equal. */
export function flashDifference(previous: ReadonlySet<string>, next: ReadonlySet<string>): Set<string> | null {
  const diff = new Set<string>();
  for (const id of next) if (!previous.has(id)) diff.add(id);
  for (const id of previous) if (!next.has(id)) diff.add(id);
  return diff.size ? diff : null;
}

/** Whether an entry flashes: its floor id or one of the agent's ids is in the set. */
export function entryFlashes(entry: FloorEntry, agent: Agent | undefined, flash: ReadonlySet<string>): boolean {
  if (flash.size === 0) return false;
  return flash.has(entry.id) || (agent !== undefined && (flash.has(agent.agentId) || flash.has(agent._id)));
}
