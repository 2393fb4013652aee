// The task chat's rules: the kind of a message, an agent's multiple-choice
// question, sub-agent notes, slash commands, quick actions, mentions, the
// live stream view and the input's texts. No React here.
import type { TaskLogStream } from "../../backend";

export interface ChatMessage {
  _id: string;
  fromAgentId: string;
  content: string;
  isSystemMessage?: boolean;
  timestamp: number;
}

/** What a workroom passes to its central chat. */
export interface WorkroomContext {
  goal?: string;
  projectName?: string;
  projectPath?: string;
  targetDeviceLabel?: string;
  agentIds: string[];
}

/** Drawn on the person's side: "human", "user" and ids beginning "user:". */
export function isPersonSender(fromAgentId: string): boolean {
  return fromAgentId === "human" || fromAgentId === "user" || fromAgentId.startsWith("user:");
}

/** An agent's message: neither a system note nor from "human". */
export function isAgentMessage(m: Pick<ChatMessage, "fromAgentId" | "isSystemMessage">): boolean {
  return m.isSystemMessage !== true && m.fromAgentId !== "human";
}

const PLAN_MARKERS = ["**Plan ready for review:**", "**Plan ready for review**"];
const RESULT_LENGTH = 200;

export type ChatMessageKind = "plan" | "result" | undefined;

/** The kind of the message at `index`: a plan, a result (a long message no agent message follows), or none. */
export function classifyChatMessage(messages: readonly ChatMessage[], index: number): ChatMessageKind {
  const m = messages[index];
  if (!m || m.isSystemMessage === true || m.fromAgentId === "human") return undefined;
  if (PLAN_MARKERS.some((p) => m.content.includes(p))) return "plan";
  if (m.content.length <= RESULT_LENGTH) return undefined;
  const last = index === messages.length - 1;
  const agentLater = messages.slice(index + 1).some(isAgentMessage);
  return last || !agentLater ? "result" : undefined;
}

/** The index of the last agent message, or -1. */
export function lastAgentMessageIndex(messages: readonly ChatMessage[]): number {
  for (let i = messages.length - 1; i >= 0; i -= 1) if (isAgentMessage(messages[i]!)) return i;
  return -1;
}

export interface AgentQuestion {
  question: string;
  options: Array<{ value: string; label: string }>;
  allowsOther: boolean;
}

const QUESTION_MARKER = /(^|\n)(QUESTION:|Question:|Q:)/;
const OPTION_LINE = /^\s*(?:\(([A-Za-z0-9])\)|\[([A-Za-z0-9])\]|([A-Za-z0-9]))[.)]\s+(.+)$/;
const OTHER_WORDS = /^\s*(other|none of the above|something else|custom|specify)\b/i;

/** The multiple-choice question a message asks, or null when it asks none (fewer than two options). */
export function parseAgentQuestion(content: string): AgentQuestion | null {
  const marker = QUESTION_MARKER.exec(content);
  if (!marker) return null;
  const rest = content.slice(marker.index + marker[1]!.length + marker[2]!.length).trim();
  const lines = rest.split("\n").map((l) => l.trim());
  const questionLines: string[] = [];
  const options: AgentQuestion["options"] = [];
  for (const line of lines) {
    if (line === "") {
      if (options.length > 0) break;
      continue;
    }
    const option = OPTION_LINE.exec(line);
    if (option) {
      options.push({ value: option[1] ?? option[2] ?? option[3]!, label: option[4]!.trim() });
    } else if (options.length === 0) {
      questionLines.push(line);
    } else {
      const latest = options[options.length - 1]!;
      latest.label = `${latest.label} ${line}`;
    }
  }
  if (options.length < 2) return null;
  const question = questionLines.join(" ").trim() || (lines[0] ?? "");
  return { question, options, allowsOther: options.some((o) => OTHER_WORDS.test(o.label)) };
}

const SUB_AGENT = "🔮 Sub-agent";

/** A sub-agent note's description and details, or null when the message is no such note. */
export function subAgentNote(m: Pick<ChatMessage, "content" | "isSystemMessage">): { description: string; details: string } | null {
  if (m.isSystemMessage !== true) return null;
  const [first = "", ...more] = m.content.split("\n");
  if (!first.startsWith(SUB_AGENT)) return null;
  const description = first
    .slice(SUB_AGENT.length)
    .replace(/^\s*[·•-]?\s*/, "")
    .trim();
  return {
    description,
    details: more
      .map((l) => l.trim())
      .filter((l) => l !== "")
      .join(" "),
  };
}

export const roomQuickActions = [
  { id: "plan", label: "Plan next steps", text: "Read the room goal and recent chat. Propose a short plan with steps, risks, and what you need from me." },
  { id: "run", label: "Execute", text: "Execute the current plan / next step in this room. Report progress in chat." },
  { id: "status", label: "Status", text: "Summarize: what's done, what's in progress, what's blocked, and what I should decide next." },
  { id: "blocked", label: "Unblock", text: "List blockers only. For each, suggest one concrete action (me or an agent)." },
] as const;

const quickText = (id: string) => roomQuickActions.find((a) => a.id === id)!.text;

export const HELP_NOTE = "Available commands: /plan /run /status /blocked /goal [text] — or just chat naturally.";

/** The slash commands and the text each sends in place of what was typed. */
export const chatSlashCommands: Readonly<Record<string, string>> = {
  plan: quickText("plan"),
  run: quickText("run"),
  execute: quickText("run"),
  status: quickText("status"),
  blocked: quickText("blocked"),
  unblock: quickText("blocked"),
};

export type SlashOutcome = { kind: "send"; text: string } | { kind: "note"; text: string };

/** What a typed text becomes: itself, a command's text, or the help note (stored, nothing sent). */
export function resolveSlashCommand(text: string, roomGoal?: string): SlashOutcome {
  if (!text.startsWith("/")) return { kind: "send", text };
  const words = text.slice(1).split(/\s+/);
  const word = (words[0] ?? "").toLowerCase();
  if (word === "help") return { kind: "note", text: HELP_NOTE };
  if (word === "goal") {
    const rest = words.slice(1).join(" ").trim();
    if (rest !== "") return { kind: "send", text: `Update focus for this room. Treat this as the active goal and act on it: ${rest}` };
    if (roomGoal && roomGoal.trim() !== "") return { kind: "send", text: `Re-state and pursue the room goal: ${roomGoal}` };
    return { kind: "send", text: "What should the room goal be? Propose one and wait for my confirm." };
  }
  return Object.hasOwn(chatSlashCommands, word) ? { kind: "send", text: chatSlashCommands[word]! } : { kind: "send", text };
}

/** Every "@name" of the text, lower-cased, in order. */
export function mentionsOf(text: string): string[] {
  return [...text.matchAll(/@([A-Za-z0-9_-]+)/g)].map((m) => m[1]!.toLowerCase());
}

/** The picker's query when the text before the caret ends in "@" and name characters; null closes it. */
export function mentionQuery(beforeCaret: string): string | null {
  const m = /@([A-Za-z0-9_-]*)$/.exec(beforeCaret);
  return m ? m[1]! : null;
}

export interface MentionAgent {
  agentId: string;
  name?: string;
  isActive?: boolean;
}

export const MENTION_ROWS = 8;

/** The active agents whose id or name contains the query (case ignored), the first eight. */
export function mentionCandidates<A extends MentionAgent>(agents: readonly A[], query: string): A[] {
  const needle = query.toLowerCase();
  return agents
    .filter((a) => a.isActive !== false)
    .filter((a) => needle === "" || a.agentId.toLowerCase().includes(needle) || (a.name ?? "").toLowerCase().includes(needle))
    .slice(0, MENTION_ROWS);
}

/** The text with the "@query" before the caret replaced by "@<agentId> " (inserted at the caret when there is no "@"). */
export function applyMention(text: string, caret: number, agentId: string): { text: string; caret: number } {
  const before = text.slice(0, caret);
  const after = text.slice(caret);
  const at = before.lastIndexOf("@");
  const head = at < 0 ? before : before.slice(0, at);
  const inserted = `@${agentId} `;
  return { text: head + inserted + after, caret: head.length + inserted.length };
}

/** The input after an agent chip was pressed: "@<id> " appended unless already there. */
export function withAgentChip(text: string, agentId: string): string {
  const tag = `@${agentId}`;
  if (text.includes(tag)) return text;
  const sep = text !== "" && !text.endsWith(" ") ? " " : "";
  return `${text}${sep}${tag} `.replace(/^\s+/, "");
}

export const STREAM_FRESH_MS = 180_000;
export const WORK_NOTE_MS = 300_000;
export const STREAM_TAIL = 2_800;
const DUPLICATE_PROBE = 200;
const WORK_WORDS = ["re-executing", "agents working", "picked up", "starting", "running on", "continuing", "queued"];

/** Whether the message is a system note of work under way, less than five minutes old. */
export function isRecentWorkNote(m: ChatMessage | undefined, now: number): boolean {
  if (!m || m.isSystemMessage !== true || now - m.timestamp >= WORK_NOTE_MS) return false;
  const text = m.content.toLowerCase();
  return WORK_WORDS.some((w) => text.includes(w));
}

export type StreamView = { kind: "stream"; agentId: string; text: string } | { kind: "working" } | { kind: "none" };

/** What stands below the last message: the agents' live output, the working dots, or nothing. */
export function streamView(
  stream: Pick<TaskLogStream, "streamText" | "latestAgentId" | "updatedAt"> | null,
  messages: readonly ChatMessage[],
  state: { busy: boolean; taskStatus?: string; now: number },
): StreamView {
  const t = (stream?.streamText ?? "").trim();
  const updatedAt = stream?.updatedAt;
  const fresh = updatedAt !== undefined && state.now - updatedAt < STREAM_FRESH_MS;
  const workNote = isRecentWorkNote(messages[messages.length - 1], state.now);
  const shown = t !== "" && fresh && (state.busy || workNote || state.taskStatus === "in_progress" || state.taskStatus === "todo");
  const duplicate =
    shown &&
    messages.some((m) => {
      if (!isAgentMessage(m) || m.content === "") return false;
      return m.content.includes(t.slice(-DUPLICATE_PROBE)) || t.includes(m.content.slice(0, DUPLICATE_PROBE));
    });
  if (shown && !duplicate) {
    const text = t.length <= STREAM_TAIL ? t : `…\n${t.slice(-STREAM_TAIL)}`;
    return { kind: "stream", agentId: stream?.latestAgentId ?? "agent", text };
  }
  if (state.busy || workNote) return { kind: "working" };
  return { kind: "none" };
}

export interface InputMode {
  busy: boolean;
  room: boolean;
  refinementMode: boolean;
}

export const CHANGE_PLACEHOLDER = "What should the agent change?";

/** The input's placeholder for the chat's mode. */
export function inputPlaceholder({ busy, room, refinementMode }: InputMode): string {
  if (busy) return "Agents working…";
  if (room) return "Message the room… @agent · /plan /run /status  (Enter to send)";
  if (refinementMode) return "Send feedback to refine task... (Enter to send)";
  return "Type a message... (Enter to send)";
}

/** The note stored after a re-launch. */
export function relaunchNote(room: boolean, agent: string | undefined): string {
  if (!room) return "⟳ Re-executing task with your feedback via local executor...";
  return `⟳ Agents working from room chat${agent ? ` · @${agent}` : ""}…`;
}

export const CHAT_NOTES = {
  changesRequested: "Changes requested — agent will revise the plan and continue...",
  approved: "Approved — continuing execution...",
  choice: "⟳ Continuing with your choice…",
} as const;

/** The mission or continuous banner's right-hand text. */
export function roundText(taskType: string | undefined, count: number | undefined, max: number | undefined): string | undefined {
  if (taskType === "mission") {
    const m = max ?? 3;
    return count !== undefined && count > 0 ? `Round ${count} of ${m}` : `Auto-iterate max: ${m}`;
  }
  if (taskType === "continuous") {
    const m = max ?? 50;
    return count !== undefined && count > 0 ? `Round ${count} of ${m}` : `Max: ${m}`;
  }
  return undefined;
}

const STOPPABLE = new Set(["in_progress", "todo", "bidding", "testing"]);

/** Whether the continuous banner offers its Stop button. */
export function canStopContinuous(taskType: string | undefined, cancelled: boolean | undefined, status: string | undefined): boolean {
  return taskType === "continuous" && cancelled !== true && STOPPABLE.has(status ?? "");
}
