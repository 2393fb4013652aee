// The live document's rules: where its text comes from, whether the agents
// are streaming, what the token stream and the presence strip show. No
// React here.
import type { RoomActivityItem, TaskLogStream, TaskMessage, WorkroomDraft, WorkroomPresence } from "../../../frame/backend";

export const LIVE_ACTIVITY_POLL_MS = 8_000;
export const LIVE_STREAM_POLL_MS = 4_000;
export const LIVE_DRAFT_POLL_MS = 5_000;
export const LIVE_HEARTBEAT_MS = 12_000;
/** A save goes this long after the last change. */
export const SAVE_DEBOUNCE_MS = 450;
/** The room's document is not taken until this long after the last keystroke. */
export const HOLD_OFF_MS = 800;
export const STREAM_FRESH_MS = 60_000;
export const STREAM_TAIL_CHARS = 4_000;
export const STREAM_CHUNKS = 40;
export const ACTIVITY_SHOWN = 12;
export const PRESENCE_SHOWN = 8;

export const emptyStream: TaskLogStream = { streamText: "", chunks: [] };

const ROUTER = "druvo";
const notAgents = new Set(["human", ROUTER, "system"]);

/** The last answer of an agent: no system note, nor from a person, the router or the system. */
export function lastAgentMessage(messages: readonly TaskMessage[]): TaskMessage | undefined {
  return messages.findLast((m) => m.isSystemMessage !== true && !notAgents.has(m.fromAgentId));
}

/** The last message the router placed in the room. */
export function routedMessage(messages: readonly TaskMessage[]): TaskMessage | undefined {
  return messages.findLast((m) => m.isSystemMessage !== true && m.fromAgentId === ROUTER);
}

export const isRunning = (status: string | undefined) => status === "in_progress" || status === "todo" || status === "testing";

/** Running with a non-empty stream updated within the last minute. */
export function isStreaming(status: string | undefined, stream: TaskLogStream, now: number): boolean {
  return isRunning(status) && stream.streamText.trim() !== "" && typeof stream.updatedAt === "number" && now - stream.updatedAt <= STREAM_FRESH_MS;
}

/** "Streaming…", "Writing…" (running, not streaming) or nothing. */
export function surfaceState(status: string | undefined, stream: TaskLogStream, now: number): "Streaming…" | "Writing…" | null {
  if (isStreaming(status, stream, now)) return "Streaming…";
  return isRunning(status) ? "Writing…" : null;
}

const chunkTypes = new Set(["stream", "stdout", "thinking", "message", "completion"]);

/** The output chunks of the stream, the last 40. */
export function streamChunks(stream: TaskLogStream): TaskLogStream["chunks"] {
  return stream.chunks.filter((c) => chunkTypes.has(c.type ?? "")).slice(-STREAM_CHUNKS);
}

/** What the token stream draws: the last 4,000 characters of the text, else of the chunks joined. */
export function streamTail(stream: TaskLogStream): string {
  const text = stream.streamText.trim();
  const source =
    text !== ""
      ? text
      : streamChunks(stream)
          .map((c) => c.content ?? "")
          .join("");
  return source.slice(-STREAM_TAIL_CHARS);
}

export interface RoomSources {
  draft: WorkroomDraft | null;
  streamText: string;
  lastAgent: TaskMessage | undefined;
}

/**
 * The document the room offers: its draft, else the live stream (its last
 * 4,000 characters, as the stream view draws it, so a long stream never
 * grows the page's work), else the last agent answer; null for none.
 */
export function roomDocument({ draft, streamText, lastAgent }: RoomSources): { text: string; version?: number } | null {
  if (draft && draft.content !== "") return { text: draft.content, version: draft.version ?? 0 };
  if (streamText !== "") return { text: streamText.slice(-STREAM_TAIL_CHARS) };
  if (lastAgent && lastAgent.content !== "") return { text: lastAgent.content };
  return null;
}

/** Whether the document may follow the room now: not editing, not holding a refused text, and the hold-off passed. */
export function mayTakeRoom(editing: boolean, holdingRefused: boolean, lastKeystroke: number, now: number): boolean {
  return !editing && !holdingRefused && now - lastKeystroke >= HOLD_OFF_MS;
}

export function presenceSplit(present: readonly WorkroomPresence[]): { editors: WorkroomPresence[]; viewers: WorkroomPresence[] } {
  return { editors: present.filter((p) => p.isEditing === true), viewers: present.filter((p) => p.isEditing !== true) };
}

/** "3 viewing" while there are viewers and nobody edits; else nothing. */
export function viewingNote(present: readonly WorkroomPresence[]): string | null {
  const { editors, viewers } = presenceSplit(present);
  return viewers.length > 0 && editors.length === 0 ? `${viewers.length} viewing` : null;
}

export type ActivityTone = "red" | "amber" | "green" | "violet" | "grey";

/** An activity item's label and colour in the live surface. */
export function activityLabel(item: RoomActivityItem): { label: string; tone: ActivityTone } {
  const label = item.authorKind === "agent" ? `@${item.authorId ?? ""}` : item.authorKind === "user" ? "you" : item.type;
  if (item.type === "error") return { label, tone: "red" };
  if (item.type === "approval") return { label, tone: "amber" };
  return { label, tone: item.authorKind === "user" ? "green" : item.authorKind === "agent" ? "violet" : "grey" };
}

/** An activity chip of the channel: "@agent" or the type; errors red, approvals amber, agents violet. */
export function chipLabel(item: RoomActivityItem): { label: string; tone: ActivityTone } {
  const label = item.authorKind === "agent" ? `@${item.authorId ?? ""}` : item.type;
  if (item.type === "error") return { label, tone: "red" };
  if (item.type === "approval") return { label, tone: "amber" };
  return { label, tone: item.authorKind === "agent" ? "violet" : "grey" };
}

/** "from @kavi" and, while only viewers are here, " · 2 viewing". */
export function footerSource(stream: TaskLogStream, lastAgent: TaskMessage | undefined, present: readonly WorkroomPresence[]): string | null {
  const from = stream.latestAgentId || lastAgent?.fromAgentId;
  if (!from) return null;
  const viewing = viewingNote(present);
  return `from @${from}${viewing ? ` · ${viewing}` : ""}`;
}

export const FEEDBACK_NOTE = "⟳ Live doc edit sent as room feedback — agents re-running…";
export const REFUSED_NOTICE = "Someone saved a newer draft, so your text was not saved. It stays here until you choose “Load latest draft”.";
