// The workrooms page's rules: which tasks are rooms, the room named by the
// address, the room's folder, its agents and context for the chat, and what
// each action sends. No React here.
import type { Agent, Device, Project, RosterMember, Task, TaskDocument, TaskSubtask, TeamTemplate, WorkroomPresence } from "../../../frame/backend";
import type { WorkroomContext } from "../../../frame/page/chat";
import { localPathForDevice, usablePath } from "../projects/model";

export const ROSTER_POLL_MS = 15_000;
export const PRESENCE_POLL_MS = 8_000;
export const ACTIVITY_POLL_MS = 10_000;
export const HEARTBEAT_MS = 12_000;

/** Where a room runs: anywhere, a cloud sandbox, or a computer's client id. */
export type RunOn = string;
export const ANYWHERE = "any";
export const CLOUD = "cloud";

// ---- the address ----

export interface Address {
  pathname: string;
  search: string;
  hash: string;
}

function pathRoom(segments: string[]): string | null {
  return segments[0] === "workrooms" && segments[1] ? segments[1] : null;
}

/**
 * The room an address names: the query key "room"; else a hash of
 * "workrooms/<id>"; else a "room" key after a "?" in the hash; else a path
 * of "/workrooms/<id>" (the shell shows a hash route as a path).
 */
export function roomIdFromLocation(address: Address): string | null {
  try {
    const fromQuery = new URLSearchParams(address.search).get("room");
    if (fromQuery) return fromQuery;
    const hash = address.hash.replace(/^#/, "");
    const [beforeQuery = "", ...rest] = hash.split("?");
    const fromHash = pathRoom(beforeQuery.split("/").filter((s) => s !== ""));
    if (fromHash) return decodeURIComponent(fromHash);
    if (rest.length > 0) {
      const fromHashQuery = new URLSearchParams(rest.join("?")).get("room");
      if (fromHashQuery) return fromHashQuery;
    }
    const fromPath = pathRoom(address.pathname.split("/").filter((s) => s !== ""));
    return fromPath ? decodeURIComponent(fromPath) : null;
  } catch {
    return null;
  }
}

/** The address showing `roomId`, written in place of the current one. */
export function roomAddress(address: Address, roomId: string): string {
  const onPage = address.pathname.includes("workrooms") || address.hash.includes("workrooms");
  const params = new URLSearchParams(address.search);
  params.set("room", roomId);
  return `${onPage ? address.pathname : "/workrooms"}?${params.toString()}${onPage ? address.hash : ""}`;
}

// ---- rooms ----

/** A top-level mission, team-template launch, or task with a checklist. */
export function isWorkroomTask(task: Pick<Task, "parentTaskId" | "taskType" | "tags" | "subtasks">): boolean {
  if (task.parentTaskId) return false;
  return task.taskType === "mission" || (task.tags ?? []).includes("team-template") || (task.subtasks ?? []).length > 0;
}

const touched = (t: Task) => t.updatedAt ?? t.createdAt ?? 0;

/** The rooms, newest first. */
export function roomList(tasks: readonly Task[]): Task[] {
  return tasks.filter(isWorkroomTask).sort((a, b) => touched(b) - touched(a));
}

/** The selection after the list or the selection changed: kept while it names a room, else the first room. */
export function keptSelection(rooms: readonly Task[], selected: string | null): string | null {
  if (rooms.length === 0) return selected;
  return selected !== null && rooms.some((r) => r._id === selected) ? selected : rooms[0]!._id;
}

export type Tone = "green" | "amber" | "blue" | "grey" | "indigo" | "red";

export function statusTone(status: string | undefined): Tone {
  switch (status) {
    case "done":
    case "completed":
      return "green";
    case "in_progress":
      return "amber";
    case "todo":
      return "blue";
    case "review":
      return "indigo";
    case "blocked":
      return "red";
    default:
      return "grey";
  }
}

/** A room's computer in words: "Cloud", the device's label, else the raw id. */
export function targetLabel(target: string, devices: readonly Device[]): string {
  if (target === CLOUD) return "Cloud";
  return devices.find((d) => d.clientId === target)?.label || target;
}

/** Whether the room names a place to run: "any" (as the header sends it) names none. */
export const pinnedTo = (room: Pick<Task, "targetDeviceId">): boolean => !!room.targetDeviceId && room.targetDeviceId !== ANYWHERE;

/** "1/3 subtasks"; null without a checklist. */
export function subtaskProgress(subtasks: readonly TaskSubtask[] | undefined): string | null {
  if (!subtasks) return null;
  return `${subtasks.filter((s) => s.status === "completed").length}/${subtasks.length} subtasks`;
}

// ---- Run on ----

export interface Choice {
  value: RunOn;
  label: string;
}

const star = (d: Device) => (d.isPreferred ? " ★" : "");

/** The new-room choice: anywhere, each computer live or offline, the cloud. */
export function newRoomChoices(devices: readonly Device[]): Choice[] {
  return [
    { value: ANYWHERE, label: "Run on · Anywhere" },
    ...devices
      .filter((d) => d.clientId)
      .map((d) => ({ value: d.clientId!, label: `${d.label || d.clientId}${d.connected ? " · live" : " · offline"}${star(d)}` })),
    { value: CLOUD, label: "Cloud Sandbox" },
  ];
}

function deviceState(d: Device): string {
  if (d.free) return " · free";
  if (d.busy) return " · busy";
  return d.connected ? " · live" : " · offline";
}

/** The header's choice: the same places, each computer with its state; a pin to an unknown computer as its raw id. */
export function headerChoices(devices: readonly Device[], current: RunOn = ANYWHERE): Choice[] {
  const choices = [
    { value: ANYWHERE, label: "Anywhere (auto)" },
    ...devices.filter((d) => d.clientId).map((d) => ({ value: d.clientId!, label: `${d.label || d.clientId}${deviceState(d)}${star(d)}` })),
    { value: CLOUD, label: "Cloud Sandbox" },
  ];
  return choices.some((c) => c.value === current) ? choices : [...choices.slice(0, -1), { value: current, label: current }, choices.at(-1)!];
}

/** The header's Run-on value: the room's pin, else anywhere. */
export const runOnValue = (room: Pick<Task, "targetDeviceId">): RunOn => room.targetDeviceId || ANYWHERE;

export function runOnToast(choice: RunOn): string {
  if (choice === ANYWHERE) return "Room runs on any free computer";
  return `Room pinned to ${choice === CLOUD ? "Cloud" : choice}`;
}

export const TITLE_MAX = 200;

/** What "Open" sends for a typed title; null while it is blank. */
export function createRoomArgs(title: string, choice: RunOn) {
  const trimmed = title.trim();
  if (trimmed === "") return null;
  return {
    title: trimmed.slice(0, TITLE_MAX),
    description: trimmed,
    priority: "medium",
    createdBy: "human" as const,
    taskType: "mission",
    ...(choice !== ANYWHERE ? { targetDeviceId: choice } : {}),
  };
}

/** What a template launch sends. */
export function templateLaunchArgs(
  template: Pick<TeamTemplate, "id">,
  field: string,
  room: Pick<Task, "title" | "description" | "targetDeviceId"> | undefined,
  choice: RunOn,
) {
  const title = (field.trim() || room?.title || "New team mission").slice(0, TITLE_MAX);
  const target = choice === ANYWHERE ? room?.targetDeviceId || undefined : choice;
  return {
    templateId: template.id,
    title,
    description: room?.description || title,
    ...(target ? { targetDeviceId: target } : {}),
  };
}

// ---- the folder ----

export interface RoomFolder {
  path: string;
  label: string;
}

export const NO_FOLDER = "No folder on Run-on device — set in Projects";

const pinnedDevice = (target: string | undefined): string | null => (target && target !== ANYWHERE && target !== CLOUD ? target : null);

/**
 * The folder the room's agents work in: (a) the pinned computer's, (b) this
 * computer's, (c) the project's only one, (d) the project's primary; else none.
 */
export function resolveRoomFolder(project: Project | undefined, targetDeviceId: string | undefined, thisDeviceId: string | null): RoomFolder | null {
  if (!project) return null;
  const paths = project.devicePaths ?? [];
  const pinned = pinnedDevice(targetDeviceId);
  const onPinned = pinned ? paths.find((p) => p.clientId === pinned && p.localPath.trim() !== "") : undefined;
  if (onPinned) return { path: onPinned.localPath, label: onPinned.label || onPinned.clientId };
  const here = localPathForDevice(project, thisDeviceId);
  if (here) return { path: here, label: "this Mac" };
  if (paths.length === 1 && paths[0]!.localPath.trim() !== "") return { path: paths[0]!.localPath, label: paths[0]!.label || paths[0]!.clientId };
  if (usablePath(project.localPath)) return { path: project.localPath, label: "primary" };
  return null;
}

// ---- people ----

export function initial(name: string | undefined): string {
  const trimmed = (name ?? "").trim();
  return trimmed === "" ? "?" : trimmed[0]!.toUpperCase();
}

/** The first `max` entries and how many more there are. */
export function firstOf<T>(items: readonly T[], max: number): { shown: T[]; more: number } {
  return { shown: items.slice(0, max), more: Math.max(0, items.length - max) };
}

export const personName = (p: Pick<WorkroomPresence, "displayName" | "email">) => p.displayName || p.email || "";

export type RosterTone = "green" | "amber" | "grey";

/** A roster member's dot and word: here, in another room, or their role. */
export function rosterState(member: RosterMember, roomId: string | null): { tone: RosterTone; word: string } {
  if (roomId !== null && member.inRoomTaskId === roomId) return { tone: "green", word: "here" };
  if (member.present) return { tone: "amber", word: "other room" };
  return { tone: "grey", word: member.role ?? "" };
}

/** "2 humans · 1 agent" */
export function headcount(humans: number, agents: number): string {
  const n = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;
  return `${n(humans, "human")} · ${n(agents, "agent")}`;
}

// ---- agents ----

/** A hue of 0–359 that stays the same for a text. */
export function agentHue(text: string): number {
  let hue = 0;
  for (let i = 0; i < text.length; i++) hue = (hue + text.charCodeAt(i) * 17) % 360;
  return hue;
}

export const agentKey = (a: Pick<Agent, "agentId" | "name">) => a.agentId || a.name || "a";

/** The room's agents: those assigned to it or its lanes (12 at most); when none match, the active ones (8 at most). */
export function roomAgents(room: Pick<Task, "assignedTo">, children: readonly Pick<Task, "assignedTo">[], agents: readonly Agent[]): Agent[] {
  const ids = new Set([room.assignedTo, ...children.map((c) => c.assignedTo)].filter((v): v is string => typeof v === "string" && v !== ""));
  const assigned = agents.filter((a) => ids.has(a.agentId) || ids.has(a._id));
  if (assigned.length > 0) return assigned.slice(0, 12);
  return agents.filter((a) => a.isActive !== false).slice(0, 8);
}

/** What the room's chat gets: each text left out when empty. */
export function roomContext(
  room: Pick<Task, "workroomGoal" | "targetDeviceId">,
  project: Project | undefined,
  folder: RoomFolder | null,
  devices: readonly Device[],
  agents: readonly Agent[],
): WorkroomContext {
  const device = pinnedTo(room) ? targetLabel(room.targetDeviceId!, devices) : "Anywhere";
  const out: WorkroomContext = { agentIds: agents.map((a) => a.agentId) };
  if (room.workroomGoal) out.goal = room.workroomGoal;
  if (project?.name) out.projectName = project.name;
  if (folder?.path) out.projectPath = folder.path;
  out.targetDeviceLabel = device;
  return out;
}

// ---- tasks, artifacts and activity ----

export const childTasks = (tasks: readonly Task[], roomId: string) => tasks.filter((t) => t.parentTaskId === roomId);

export const ARTIFACTS_MAX = 20;

/** The room's documents, then its lanes' not yet listed, 20 at most. */
export function roomArtifacts(own: readonly TaskDocument[], all: readonly TaskDocument[], childIds: ReadonlySet<string>): TaskDocument[] {
  const seen = new Set(own.map((d) => d._id));
  const fromLanes = all.filter((d) => childIds.has(d.taskId) && !seen.has(d._id));
  return [...own, ...fromLanes].slice(0, ARTIFACTS_MAX);
}

/** Runs of whitespace as one blank, cut to `max` characters. */
export function collapsed(text: string, max: number): string {
  return text.replace(/\s+/g, " ").trim().slice(0, max);
}

/** The share link's path for a room. */
export const roomLinkPath = (roomId: string) => `/workrooms?room=${encodeURIComponent(roomId)}`;

export const NEW_TEAM_TITLE = "New team mission";
