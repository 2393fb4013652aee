// What outlives one mounted chat for the life of the page: which stored
// conversation the open thread belongs to (so that a fast answer never makes
// a second one) and the answer still on its way (`pendingAnswer`).
import { type ConversationMessage, runCall } from "../../../frame/backend";
import { answerMessage, conversationTitle, toTurns, type ChatMessage, type SettledAnswer } from "./model";
import { NEW_THREAD_EVENT } from "./events";
import { mirrorActiveId } from "./threadMirror";

/** One thread's stored conversation: its id once the first save returned it. */
export interface ThreadLink {
  id: string | null;
  /** The first save, while the thread had no id: later saves wait for it. */
  firstSave: Promise<unknown> | null;
}

export type SaveConversation = (args: { id?: string; title: string; messages: ConversationMessage[] }) => Promise<unknown>;

let shown: ThreadLink | null = null;
const linkedListeners = new Set<(link: ThreadLink, id: string) => void>();

/** The thread of a new or opened conversation becomes the one shown. */
export function startThread(id: string | null): ThreadLink {
  shown = { id, firstSave: null };
  return shown;
}

/**
 * At mount: the thread shown before, when it is the one the mirror restored
 * (its first save may still be on its way); else a thread of that id.
 */
export function resumeThread(restoredId: string | null): ThreadLink {
  return shown !== null && shown.id === restoredId ? shown : startThread(restoredId);
}

export const isShownThread = (link: ThreadLink) => link === shown;

/** Hears when a thread's first save returns its id (while that thread is shown). */
export function onThreadLinked(listener: (link: ThreadLink, id: string) => void): () => void {
  linkedListeners.add(listener);
  return () => linkedListeners.delete(listener);
}

/**
 * Saves the whole thread into its conversation. A save that starts before
 * the first one has returned the id waits for it; a failure is reported in
 * the service's words.
 */
const SAVE_FAILED = "Could not save the conversation";

export async function saveThread(link: ThreadLink, messages: readonly ChatMessage[], save: SaveConversation): Promise<void> {
  if (messages.length === 0) return;
  const title = conversationTitle(messages);
  const turns = toTurns(messages);
  let waited: Promise<unknown> | null = null;
  while (link.id === null && link.firstSave !== null && link.firstSave !== waited) {
    waited = link.firstSave;
    // Only the wait matters here: the first save's own caller shows its failure.
    await waited.catch(() => undefined);
  }
  const known = link.id;
  if (known !== null) {
    await runCall(() => save({ id: known, title, messages: turns }), { fallback: SAVE_FAILED });
    return;
  }
  const first = save({ title, messages: turns });
  link.firstSave = first;
  const saved = await runCall(() => first, { fallback: SAVE_FAILED });
  const id = saved.ok ? saved.value : null;
  if (typeof id === "string" && id !== "" && link.id === null) {
    link.id = id;
    if (link === shown) {
      mirrorActiveId(id);
      for (const l of [...linkedListeners]) l(link, id);
    }
  }
}

export interface PendingAnswer {
  request: Promise<SettledAnswer>;
  question: string;
  thread: ThreadLink;
}

/** The request on its way, for whichever chat is mounted; none when nothing is pending. */
export let pendingAnswer: PendingAnswer | null = null;

/**
 * Sends a question on its way. Its answer is saved into the conversation it
 * was asked in, whether or not a chat is mounted when it arrives; an answer
 * whose thread is no longer shown goes nowhere else and is not shown.
 */
export function askInBackground(
  link: ThreadLink,
  threadWithQuestion: readonly ChatMessage[],
  request: Promise<SettledAnswer>,
  save: SaveConversation,
): PendingAnswer {
  const question = threadWithQuestion.at(-1)?.content ?? "";
  const pending: PendingAnswer = { request, question, thread: link };
  pendingAnswer = pending;
  void request.then((settled) => {
    if (!("error" in settled)) void saveThread(link, [...threadWithQuestion, answerMessage(settled)], save);
    if (!isShownThread(link)) finishPending(pending);
  });
  return pending;
}

/** The pending answer is taken: by the chat that shows it, or dropped with its thread. */
export function finishPending(pending: PendingAnswer): void {
  if (pendingAnswer === pending) pendingAnswer = null;
}

// The shell's new thread removes the mirror's keys itself, also while no chat
// is mounted: the thread shown before is then no longer the one to resume.
if (typeof window !== "undefined") {
  window.addEventListener(NEW_THREAD_EVENT, () => {
    shown = null;
  });
}

/** For tests: forgets the thread shown and any pending answer. */
export function resetChatSession(): void {
  shown = null;
  pendingAnswer = null;
  linkedListeners.clear();
}
