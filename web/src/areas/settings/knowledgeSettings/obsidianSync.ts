import type { ObsidianKnowledgeEntry } from "../../../frame/backend";
import type { ObsidianNote } from "../../../frame/desktop";

// The Obsidian sync of the "Knowledge" tab: the vault's notes cut into
// batches, each sent and waited for before the next, with the progress line
// before each batch and the running totals of the answers.

export const OBSIDIAN_BATCH_SIZE = 50;

export interface ObsidianBatch {
  entries: ObsidianKnowledgeEntry[];
  /** How many notes are through once this batch is. */
  sentAfter: number;
}

export interface SyncTotals {
  created: number;
  updated: number;
}

/** The entry sent for one note: the note as read, with an empty tag list when it has none. */
export function knowledgeEntryOf(note: ObsidianNote): ObsidianKnowledgeEntry {
  return { externalId: note.externalId, title: note.title, content: note.content, sourceUrl: note.sourceUrl, tags: note.tags ?? [] };
}

/** The notes in their order in batches of `size`; the last holds the rest. */
export function obsidianBatches(notes: readonly ObsidianNote[], size = OBSIDIAN_BATCH_SIZE): ObsidianBatch[] {
  const batches: ObsidianBatch[] = [];
  for (let start = 0; start < notes.length; start += size) {
    const end = Math.min(start + size, notes.length);
    batches.push({ entries: notes.slice(start, end).map(knowledgeEntryOf), sentAfter: end });
  }
  return batches;
}

export const progressLine = (sentAfter: number, total: number) => `Syncing ${sentAfter} / ${total}…`;

/** A batch answer's counts added to the totals; a count it leaves out adds nothing. */
export function addCounts(totals: SyncTotals, answer: { created?: unknown; updated?: unknown } | null | undefined): SyncTotals {
  const count = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);
  return { created: totals.created + count(answer?.created), updated: totals.updated + count(answer?.updated) };
}

export const resultLine = (notes: number, totals: SyncTotals) =>
  `Synced ${notes} notes — ${totals.created} new, ${totals.updated} updated. Now Ask-AI-able + under "Obsidian" in search.`;

export type SendBatch = (entries: ObsidianKnowledgeEntry[]) => Promise<{ created?: number; updated?: number } | null | undefined>;

/**
 * Sends the notes batch after batch, never two at once, telling `onProgress`
 * the line for each batch before it goes. A failing batch rejects; those sent
 * before it stay sent.
 */
export async function sendObsidianNotes(notes: readonly ObsidianNote[], send: SendBatch, onProgress: (line: string) => void): Promise<SyncTotals> {
  let totals: SyncTotals = { created: 0, updated: 0 };
  for (const batch of obsidianBatches(notes)) {
    onProgress(progressLine(batch.sentAfter, notes.length));
    totals = addCounts(totals, await send(batch.entries));
  }
  return totals;
}
