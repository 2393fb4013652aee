// The Ask-AI chat's pure rules: messages and their sources and actions, the
// conversation title, list ages, the "Run on" choice and the brief to announce.
import { type ConversationMessage, type Device, type RagChatAnswer, callMessage } from "../../../frame/backend";
import { safeHref } from "../../../frame/design";
import type { TabId } from "../../../frame/nav";
import { ageAgo, MINUTE } from "../ages";

export interface ChatSource {
  title: string;
  /** The kind of knowledge item: "doc", "connector", … */
  type: string;
  /** The connected service the item came from: "gdrive", … */
  connectorSource?: string;
  sourceUrl?: string;
}

export interface ChatAction {
  /** "create_task", "create_brief", "schedule_automation" or another value. */
  type: string;
  result: string;
  /** The created brief, on "create_brief". */
  frameId?: string;
}

export interface ChatMessage {
  role: "user" | "assistant";
  /** The question as typed, the answer as Markdown, or an error text shown as an answer. */
  content: string;
  sources?: ChatSource[];
  action?: ChatAction;
}

/** A request's outcome: the answer with its sources and action, or the error text to show. */
export type SettledAnswer = { answer: string; sources: ChatSource[]; action?: ChatAction } | { error: string };

export const sourceLabels: Readonly<Record<string, string>> = {
  gdrive: "Google Drive",
  notion: "Notion",
  gmail: "Gmail",
  github: "GitHub",
  slack: "Slack",
  hubspot: "HubSpot",
  linear: "Linear",
  connector: "Synced",
  doc: "Knowledge",
};

const labelOf = (key: string) => (Object.hasOwn(sourceLabels, key) ? sourceLabels[key]! : key);

/** A chip's label: the connected service's when set, else the item type's; an unknown key as it is. */
export function sourceLabel(source: Pick<ChatSource, "type" | "connectorSource">): string {
  return source.connectorSource ? labelOf(source.connectorSource) : labelOf(source.type);
}

/** The address a chip may link to: web, mail and vault addresses only. */
export function sourceHref(source: Pick<ChatSource, "sourceUrl">): string | undefined {
  return safeHref(source.sourceUrl, { allowObsidian: true });
}

const text = (v: unknown): string | undefined => (typeof v === "string" ? v : undefined);

function readSource(value: unknown): ChatSource | undefined {
  if (value === null || typeof value !== "object") return undefined;
  const s = value as Record<string, unknown>;
  const title = text(s.title);
  if (!title) return undefined;
  const connectorSource = text(s.connectorSource);
  const sourceUrl = text(s.sourceUrl);
  return { title, type: text(s.type) ?? "", ...(connectorSource ? { connectorSource } : {}), ...(sourceUrl ? { sourceUrl } : {}) };
}

function readAction(value: unknown): ChatAction | undefined {
  if (value === null || typeof value !== "object") return undefined;
  const a = value as Record<string, unknown>;
  const type = text(a.type);
  if (!type) return undefined;
  const frameId = text(a.frameId);
  return { type, result: text(a.result) ?? "", ...(frameId ? { frameId } : {}) };
}

/** The sources of an answer, those without a title dropped; absent sources give none. */
export function readSources(value: unknown): ChatSource[] {
  return Array.isArray(value) ? value.map(readSource).filter((s): s is ChatSource => s !== undefined) : [];
}

export function settledFromAnswer(result: RagChatAnswer | null | undefined): SettledAnswer {
  const action = readAction(result?.action);
  return { answer: text(result?.answer) ?? "", sources: readSources(result?.sources), ...(action ? { action } : {}) };
}

export function settledFromError(error: unknown): SettledAnswer {
  return { error: `Something went wrong: ${callMessage(error, "Unknown error")}` };
}

/** The assistant message a settled request adds to the thread. */
export function answerMessage(settled: SettledAnswer): ChatMessage {
  if ("error" in settled) return { role: "assistant", content: settled.error };
  return { role: "assistant", content: settled.answer, sources: settled.sources, ...(settled.action ? { action: settled.action } : {}) };
}

/** A thread read back from storage: entries that are no message are left out. */
export function readThread(raw: string | null): ChatMessage[] {
  if (raw === null) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(raw);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.flatMap((m): ChatMessage[] => {
    if (m === null || typeof m !== "object") return [];
    const { role, content, sources, action } = m as Record<string, unknown>;
    if ((role !== "user" && role !== "assistant") || typeof content !== "string") return [];
    if (role === "user") return [{ role, content }];
    const act = readAction(action);
    return [{ role, content, ...(sources !== undefined ? { sources: readSources(sources) } : {}), ...(act ? { action: act } : {}) }];
  });
}

/** Stored messages (role and content) as a thread. */
export function threadFromStored(messages: readonly ConversationMessage[] | undefined): ChatMessage[] {
  return (messages ?? []).flatMap((m) =>
    (m.role === "user" || m.role === "assistant") && typeof m.content === "string" ? [{ role: m.role, content: m.content }] : [],
  );
}

/** What is sent and stored of a thread: role and content of each message. */
export function toTurns(messages: readonly ChatMessage[]): ConversationMessage[] {
  return messages.map(({ role, content }) => ({ role, content }));
}

export const TITLE_MAX = 60;
export const UNTITLED = "New conversation";

/** The first question, cut to 60 characters (whole code points, never half an emoji); else "New conversation". */
export function conversationTitle(messages: readonly ChatMessage[]): string {
  const first = messages.find((m) => m.role === "user");
  if (!first || first.content === "") return UNTITLED;
  return Array.from(first.content).slice(0, TITLE_MAX).join("");
}

/** The thread list's age: "just now" under a minute, then "5m ago", "3h ago", "2d ago". */
export function threadAge(updatedAt: number, now: number): string {
  return !(now - updatedAt >= MINUTE) ? "just now" : ageAgo(updatedAt, now);
}

/** The brief of the newest answer that created one, if any. */
export function newestBriefId(messages: readonly ChatMessage[]): string | undefined {
  for (let i = messages.length - 1; i >= 0; i--) {
    const a = messages[i]!.action;
    if (messages[i]!.role === "assistant" && a?.type === "create_brief" && a.frameId) return a.frameId;
  }
  return undefined;
}

export const RUN_ANYWHERE = "any";
export const RUN_CLOUD = "cloud";

export interface RunOnOption {
  value: string;
  label: string;
}

/** A computer's option label: its name, its state and a star when preferred. */
export function runOnLabel(d: Device): string {
  const state = d.free ? " · free" : d.busy ? " · busy" : d.connected ? " · live" : " · offline";
  return `${d.label ?? d.clientId ?? ""}${state}${d.isPreferred ? " ★" : ""}`;
}

export function runOnOptions(devices: readonly Device[] | undefined): RunOnOption[] {
  const machines = (devices ?? [])
    .filter((d) => typeof d.clientId === "string" && d.clientId !== "")
    .map((d) => ({ value: d.clientId!, label: runOnLabel(d) }));
  return [{ value: RUN_ANYWHERE, label: "Anywhere (preferred / free)" }, ...machines, { value: RUN_CLOUD, label: "Cloud Sandbox" }];
}

/** The value "Run on" follows until the user changes it: a live preferred computer, else any live one, else as it was. */
export function autoRunOn(devices: readonly Device[] | undefined, current: string): string {
  const live = (devices ?? []).filter((d) => d.connected && !d.paused && d.clientId);
  return (live.find((d) => d.isPreferred) ?? live[0])?.clientId ?? current;
}

export interface ActionCardLook {
  tone: "violet" | "green" | "amber" | "blue";
  icon: "grid" | "check" | "clock" | "bolt";
  link?: { label: string; tab: TabId };
}

export function actionCardLook(type: string): ActionCardLook {
  switch (type) {
    case "create_brief":
      return { tone: "violet", icon: "grid", link: { label: "→ View in Briefs", tab: "briefs" } };
    case "create_task":
      return { tone: "green", icon: "check" };
    case "schedule_automation":
      return { tone: "amber", icon: "clock", link: { label: "→ View in Automations", tab: "automations" } };
    default:
      return { tone: "blue", icon: "bolt" };
  }
}
