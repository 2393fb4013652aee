// The AI refine of a brief: the prompt sent and the reading of the answer.
import type { FrameBlock } from "../../../../frame/backend";
import { isBlockType } from "../../../../frame/page";

export function buildRefinePrompt(title: string, blocks: readonly FrameBlock[], instruction: string): string {
  return [
    `You are editing a Druvo Frame document titled "${title}".`,
    "",
    "Here are the current blocks (JSON):",
    JSON.stringify(blocks, null, 2),
    "",
    `The user wants: "${instruction}"`,
    "",
    "Return the complete updated blocks array as valid JSON. Keep all existing blocks and modify/add/remove as requested.",
    "Output ONLY the JSON array, no explanation, no markdown fences.",
  ].join("\n");
}

/**
 * The block list in an answer: fences removed, the text from the first "[" to
 * the last "]" parsed, elements of the nine types kept. None when nothing of
 * that is there or no block is left.
 */
export function parseRefinedBlocks(answer: string, now: number = Date.now()): FrameBlock[] | null {
  const text = answer
    .replace(/```json\s*/gi, "")
    .replace(/```\s*/g, "")
    .trim();
  const first = text.indexOf("[");
  const last = text.lastIndexOf("]");
  if (first === -1 || last <= first) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text.slice(first, last + 1));
  } catch {
    return null;
  }
  if (!Array.isArray(parsed)) return null;
  const kept = parsed.filter(
    (el): el is Record<string, unknown> => el !== null && typeof el === "object" && !Array.isArray(el) && isBlockType((el as Record<string, unknown>).type),
  );
  const blocks = kept.map((el, i): FrameBlock => {
    const content = typeof el.content === "string" ? el.content : JSON.stringify(el.content ?? "");
    const id = typeof el.id === "string" && el.id !== "" ? el.id : `block-${now}-${i}`;
    return { id, type: el.type as string, content, ...(typeof el.style === "string" ? { style: el.style } : {}) };
  });
  return blocks.length > 0 ? blocks : null;
}

export const NO_CHANGES_HINT =
  "No changes could be applied. Try a more specific instruction like 'Add a heading: Market Overview' or 'Add metric: Revenue, $1.2M'.";
export const UNREACHABLE = "Could not reach AI. Make sure the executor is running.";

/** The assistant's entry for an answer without a usable block list. */
export function noResultText(answer: string): string {
  return answer !== "" ? answer.slice(0, 300) : NO_CHANGES_HINT;
}

export function doneText(count: number): string {
  return `Done — updated ${count} blocks.`;
}

/** The entry when the refined blocks are shown but storing them failed. */
export function notSavedText(count: number, message: string | undefined): string {
  return `Applied ${count} blocks, but they are not saved${message ? `: ${message}` : ""}. Use Save to keep them.`;
}

export function refineErrorText(message: string | undefined): string {
  return `Error: ${message || UNREACHABLE}`;
}
