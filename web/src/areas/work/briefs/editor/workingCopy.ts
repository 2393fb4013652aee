// The editor's working copy of the block list and the edits made to it.
import type { FrameBlock } from "../../../../frame/backend";
import { insertAfter, moveBlock, removeBlock, replaceBlock } from "./blocks";

export type Edit =
  | { kind: "replace"; blocks: readonly FrameBlock[] }
  | { kind: "insert"; after: number; block: FrameBlock }
  | { kind: "move"; index: number; direction: -1 | 1 }
  | { kind: "remove"; id: string }
  | { kind: "save"; block: FrameBlock };

export function applyEdit(blocks: FrameBlock[], edit: Edit): FrameBlock[] {
  switch (edit.kind) {
    case "replace":
      return [...edit.blocks];
    case "insert":
      return insertAfter(blocks, edit.after, edit.block);
    case "move":
      return moveBlock(blocks, edit.index, edit.direction);
    case "remove":
      return removeBlock(blocks, edit.id);
    case "save":
      return replaceBlock(blocks, edit.block);
  }
}

/** The blocks as `frames.update` takes them: the four fields, nothing else. */
export function storedBlocks(blocks: readonly FrameBlock[]): FrameBlock[] {
  return blocks.map(({ id, type, content, style }) => (style === undefined ? { id, type, content } : { id, type, content, style }));
}
