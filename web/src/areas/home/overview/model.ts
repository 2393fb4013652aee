// The overview's daily briefing as functions of the lists and the moment it
// is drawn for. No React, no back end.
import type { ActivityRecord, Agent, Approval, Frame, Task } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import { DAY, HOUR, MINUTE, ageAgo, dailyCounts, plural, signedTextHash, wholeDays } from "../ages";

const FORTNIGHT = 14 * DAY;
const WEEK = 7 * DAY;

const present = (v: unknown): v is string => typeof v === "string" && v !== "";
const time = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

export function greetingForHour(h: number): string {
  if (h < 5) return "Up late";
  if (h < 12) return "Good morning";
  if (h < 18) return "Good afternoon";
  return "Good evening";
}

/** "—" without a time, "soon" ahead, else "42s ago", "5m ago", "3h ago" or "3d ago". */
export const formatAge = (t: number | null | undefined, now: number) => ageAgo(t, now);

export function formatDuration(ms: number | null | undefined): string {
  if (typeof ms !== "number" || !Number.isFinite(ms) || ms <= 0) return "—";
  const minutes = Math.floor(ms / MINUTE);
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.floor(ms / HOUR);
  if (hours < 24) return minutes % 60 ? `${hours}h ${minutes % 60}m` : `${hours}h`;
  const days = Math.floor(ms / DAY);
  return hours % 24 ? `${days}d ${hours % 24}h` : `${days}d`;
}

const touched = (t: Task) => time(t.updatedAt) || time(t.createdAt);
const isDone = (t: Task) => t.status === "done" || t.status === "completed";
const OPEN_STATUSES = new Set(["in_progress", "pending", "queued", "todo"]);
const recent = (t: Task, now: number) => touched(t) === 0 || now - touched(t) < FORTNIGHT;

export interface BriefingFigures {
  activeAgents: number;
  open: number;
  inReview: number;
  stuck: number;
  liveTask: Task | null;
  lastCompletion: number;
  dailyCounts: number[];
  peak: number;
}

export function briefingFigures(agents: readonly Agent[], tasks: readonly Task[], approvals: readonly Approval[], now: number): BriefingFigures {
  let liveTask: Task | null = null;
  let lastCompletion = 0;
  for (const t of tasks) {
    if (t.status === "in_progress" && recent(t, now) && (!liveTask || touched(t) > touched(liveTask))) liveTask = t;
    if (isDone(t)) lastCompletion = Math.max(lastCompletion, time(t.completedAt) || time(t.updatedAt) || time(t.createdAt));
  }
  const counts = dailyCounts(
    tasks.map((t) => t.createdAt),
    30,
    now,
  );
  return {
    activeAgents: agents.filter((a) => a.status === "online" || a.status === "active").length,
    open: tasks.filter((t) => OPEN_STATUSES.has(t.status ?? "") && recent(t, now)).length,
    inReview: tasks.filter((t) => t.status === "review" || t.status === "in_review").length,
    stuck: approvals.length,
    liveTask,
    lastCompletion,
    dailyCounts: counts,
    peak: Math.max(1, ...counts),
  };
}

export interface NeedsItem {
  number: string;
  kind: "STUCK" | "REVIEW" | "IDLE" | "RUNNING";
  colour: string;
  headline: string;
  sub: string;
  action: string;
  target: "approvals" | "dashboard" | "agents";
}

/** At most three things that need the user, in a fixed order of kinds. */
export function needsList(figures: BriefingFigures, agents: readonly Agent[], approvals: readonly Approval[], now: number): Omit<NeedsItem, "number">[] {
  const items: Omit<NeedsItem, "number">[] = [];
  const { stuck, inReview, open, liveTask } = figures;
  if (stuck > 0) {
    const times = approvals.map((a) => time(a.createdAt)).filter((t) => t !== 0);
    const d = times.length ? wholeDays(Math.min(...times), now) : 0;
    items.push({
      kind: "STUCK",
      colour: palette.coral,
      headline: `${stuck} approval${stuck === 1 ? " is" : "s are"} stuck`,
      sub: d > 0 ? `oldest is ${d} ${plural(d, "day")} old` : "queued today",
      action: "Review →",
      target: "approvals",
    });
  }
  if (inReview > 0) {
    items.push({
      kind: "REVIEW",
      colour: palette.amber,
      headline: `${inReview} ${plural(inReview, "task")} waiting on you`,
      sub: "agent shipped a draft — sign off or push back",
      action: "Open →",
      target: "dashboard",
    });
  }
  const quiet = agents.find((a) => {
    const seen = time(a.lastActiveAt) || time(a.lastSeenAt);
    return seen !== 0 && now - seen > WEEK;
  });
  if (quiet && items.length < 3) {
    const d = wholeDays(time(quiet.lastActiveAt) || time(quiet.lastSeenAt), now);
    items.push({
      kind: "IDLE",
      colour: palette.blue,
      headline: `${present(quiet.name) ? quiet.name : "An agent"} has been quiet`,
      sub: `last seen ${d} ${plural(d, "day")} ago`,
      action: "Wake →",
      target: "agents",
    });
  }
  if (open > 0 && items.length < 3) {
    items.push({
      kind: "RUNNING",
      colour: palette.green,
      headline: `${open} ${plural(open, "task")} in flight`,
      sub: liveTask ? `latest: ${present(liveTask.title) ? liveTask.title : "(untitled)"}` : "agents are working",
      action: "Watch →",
      target: "dashboard",
    });
  }
  return items;
}

export function numberedNeeds(items: readonly Omit<NeedsItem, "number">[]): NeedsItem[] {
  return items.map((item, i) => ({ ...item, number: String(i + 1).padStart(2, "0") }));
}

const DAYS = ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"];
const MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"];
const two = (n: number) => String(n).padStart(2, "0");

/** "WED · DEC 16 · 2026 · 09:05 LOCAL" on the local clock. */
export function statusClock(date: Date): string {
  return `${DAYS[date.getDay()]} · ${MONTHS[date.getMonth()]} ${two(date.getDate())} · ${date.getFullYear()} · ${two(date.getHours())}:${two(date.getMinutes())} LOCAL`;
}

/** "WED · DEC 16" for the briefing card. */
export function cardDate(date: Date): string {
  return `${DAYS[date.getDay()]} · ${MONTHS[date.getMonth()]} ${two(date.getDate())}`;
}

/** The agent named by a task's `assignedTo` or `assignedAgent` (document id or `agentId`). */
export function assigneeName(task: Task, agents: readonly Agent[]): string {
  const keys = [task.assignedTo, task.assignedAgent].filter(present);
  const agent = agents.find((a) => keys.includes(a._id) || keys.includes(a.agentId));
  if (agent && present(agent.name)) return agent.name;
  return present(task.assignedTo) ? task.assignedTo : "An agent";
}

/** The live task's agent for the stream panel: only through `assignedAgent`, only by document id. */
export function liveAgent(task: Task | null, agents: readonly Agent[]): Agent | null {
  if (!task || !present(task.assignedAgent)) return null;
  return agents.find((a) => a._id === task.assignedAgent) ?? null;
}

// ---- the metric cards

export interface MetricFigures {
  hours: string;
  weeks: string;
  valueK: string;
  spend: string;
  roi: string;
  monthly: number;
  done: number;
  total: number;
  rate: number;
}

export function metricFigures(monthlyUsd: unknown, tasks: readonly Task[]): MetricFigures {
  const m = typeof monthlyUsd === "number" && Number.isFinite(monthlyUsd) ? monthlyUsd : 0;
  const value = m * 100;
  const hours = Math.round(value / 50);
  const done = tasks.filter(isDone).length;
  return {
    hours: hours.toLocaleString("en-US"),
    weeks: (hours / 40).toFixed(1),
    valueK: (value / 1000).toFixed(1),
    spend: `$${m.toFixed(2)}`,
    roi: "100×",
    monthly: m,
    done,
    total: tasks.length,
    rate: tasks.length ? Math.round((done / tasks.length) * 100) : 0,
  };
}

export interface ChartBar {
  count: number;
  height: string;
  colour: "soft" | "lilac" | "blue" | "coral";
}

export function chartBars(counts: readonly number[], peak: number): ChartBar[] {
  return counts.map((count) => {
    if (count === 0) return { count, height: "5%", colour: "soft" };
    const colour = count < 0.34 * peak ? "lilac" : count < 0.67 * peak ? "blue" : "coral";
    return { count, height: `${Math.max(8, (count / peak) * 100)}%`, colour };
  });
}

// ---- recent artifacts

export const artifactAccents: readonly string[] = [palette.lilac, palette.pink, palette.yellow, palette.blue, palette.coral];

export interface Artifact {
  id: string | null;
  kind: string;
  title: string;
  meta: string;
  accent: string;
  stripeAngle: 45 | 90;
}

export function artifactFor(brief: Frame, index: number, now: number): Artifact {
  const kind = present(brief.type) ? brief.type.toUpperCase() : "BRIEF";
  let meta = formatAge(time(brief.updatedAt) || time(brief.createdAt), now);
  if (Array.isArray(brief.blocks) && brief.blocks.length > 0) meta += ` · ${brief.blocks.length} blocks`;
  if (typeof brief.views === "number") meta += ` · ${brief.views} views`;
  return {
    id: present(brief._id) ? brief._id : null,
    kind,
    title: present(brief.title) ? brief.title : "(untitled brief)",
    meta,
    accent: artifactAccents[index % artifactAccents.length]!,
    stripeAngle: kind === "REPORT" ? 90 : 45,
  };
}

// ---- the dispatch table

export function statusLabel(status: string | undefined): string {
  switch (status) {
    case "done":
    case "completed":
      return "Done";
    case "in_progress":
      return "Running";
    case "review":
    case "in_review":
      return "In review";
    case "rejected":
    case "failed":
      return "Rejected";
    case "queued":
    case "pending":
      return "Queued";
    default:
      return present(status) ? status : "—";
  }
}

const dispatchPalette: readonly string[] = [
  palette.blue,
  palette.coral,
  palette.green,
  palette.lilac,
  palette.amber,
  palette.pink,
  palette.violet,
  palette.sky,
];

export interface DispatchRow {
  shortId: string;
  taskId: string | null;
  title: string;
  agentLabel: string;
  agentLetter: string;
  agentColour: string;
  status: string;
  started: string;
  duration: string;
}

function agentLabelFor(task: Task, agents: readonly Agent[]): string {
  const key = [task.assignedTo, task.assignedAgent].find(present);
  if (!key) return "Unassigned";
  const lower = key.toLowerCase();
  const agent = agents.find((a) => a._id === key || a.agentId === key) ?? agents.find((a) => present(a.agentId) && a.agentId.toLowerCase() === lower);
  if (!agent) return key;
  return [agent.name, agent.agentId].find(present) ?? key;
}

/** The ten most recently touched tasks, newest first (ties keep list order). */
export function dispatchRows(tasks: readonly Task[], agents: readonly Agent[], now: number): DispatchRow[] {
  const sorted = tasks.map((task, i) => ({ task, i })).sort((a, b) => touched(b.task) - touched(a.task) || a.i - b.i);
  return sorted.slice(0, 10).map(({ task }, row) => {
    const label = agentLabelFor(task, agents);
    const created = time(task.createdAt);
    const end = time(task.completedAt) || time(task.updatedAt);
    return {
      shortId: present(task._id) ? task._id.slice(-6).toUpperCase() : `T-${row}`,
      taskId: present(task._id) ? task._id : null,
      title: present(task.title) ? task.title : "(untitled task)",
      agentLabel: label,
      agentLetter: label.charAt(0).toUpperCase() || "·",
      agentColour: dispatchPalette[Math.abs(signedTextHash(label)) % dispatchPalette.length]!,
      status: statusLabel(task.status),
      started: formatAge(created, now),
      duration: created && end && end > created ? formatDuration(end - created) : "—",
    };
  });
}

// ---- the live stream

export type StreamKind = "plan" | "review" | "dispatch" | "output" | "error" | "thinking";

export interface StreamLine {
  time: string;
  kind: StreamKind;
  text: string;
}

export function streamLines(activities: readonly ActivityRecord[], now: number): StreamLine[] {
  return activities.slice(0, 7).map((a) => {
    const type = a.type;
    const kind: StreamKind = type === "plan" || type === "review" || type === "dispatch" || type === "output" || type === "error" ? type : "thinking";
    return {
      time: time(a.timestamp) ? formatAge(time(a.timestamp), now) : "now",
      kind,
      text: [a.message, a.agentName].find(present) ?? "(no detail)",
    };
  });
}
