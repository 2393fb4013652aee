// Editing a brief's block list and one block's form. No React, no back end.
import type { FrameBlock } from "../../../../frame/backend";
import { parseJson, type BlockType } from "../../../../frame/page";

/** The types whose content is JSON: their form checks it. */
export const JSON_TYPES: ReadonlySet<string> = new Set(["metric", "chart", "table", "callout"]);

const ID_CHARS = "0123456789abcdefghijklmnopqrstuvwxyz";

/** 8 random base-36 characters. */
export function newBlockId(random: () => number = Math.random): string {
  let id = "";
  for (let i = 0; i < 8; i++) id += ID_CHARS[Math.floor(random() * 36) % 36];
  return id;
}

const NEW_METRIC = JSON.stringify([{ label: "Metric", value: "0" }]);

export function newBlock(type: BlockType, id: string = newBlockId()): FrameBlock {
  return { id, type, content: type === "metric" ? NEW_METRIC : "" };
}

/** The list with `block` after position `index` (-1: at the start). */
export function insertAfter(blocks: readonly FrameBlock[], index: number, block: FrameBlock): FrameBlock[] {
  const at = Math.max(0, Math.min(blocks.length, index + 1));
  return [...blocks.slice(0, at), block, ...blocks.slice(at)];
}

/** The list with the block at `index` swapped with its neighbour; unchanged at either end. */
export function moveBlock(blocks: readonly FrameBlock[], index: number, direction: -1 | 1): FrameBlock[] {
  const other = index + direction;
  if (index < 0 || index >= blocks.length || other < 0 || other >= blocks.length) return [...blocks];
  const next = [...blocks];
  [next[index], next[other]] = [next[other]!, next[index]!];
  return next;
}

export function removeBlock(blocks: readonly FrameBlock[], id: string): FrameBlock[] {
  return blocks.filter((b) => b.id !== id);
}

export function replaceBlock(blocks: readonly FrameBlock[], block: FrameBlock): FrameBlock[] {
  return blocks.map((b) => (b.id === block.id ? block : b));
}

/** Rows of the content field: 8 for a block that was of a JSON type when the form opened, else 4. */
export function formRows(openedType: string): number {
  return JSON_TYPES.has(openedType) ? 8 : 4;
}

const METRIC_EXAMPLE = JSON.stringify([{ label: "Revenue", value: "$1.2M", change: "+12%", trend: "up" }]);

export function formPlaceholder(openedType: string, chosenType: string): string {
  if (!JSON_TYPES.has(openedType)) return "Enter content...";
  return `JSON: e.g. ${chosenType === "metric" ? METRIC_EXAMPLE : "{}"}`;
}

export const INVALID_JSON = "Invalid JSON — fix before saving.";

/**
 * Saving a block's form: the JSON check follows the type the block had when
 * the form opened, and a callout may hold plain text.
 */
export function saveBlockForm(block: FrameBlock, form: { type: string; content: string }): { ok: true; block: FrameBlock } | { ok: false; error: string } {
  const mustParse = JSON_TYPES.has(block.type) && form.type !== "callout";
  if (mustParse && parseJson(form.content) === undefined) return { ok: false, error: INVALID_JSON };
  return { ok: true, block: { ...block, type: form.type, content: form.content } };
}
