import { Sticker } from "../../../frame/design";
import { priorityStickerTone, statusStickerTone } from "./colors";
import { statusWords } from "./model";

/** The priority as a small turned sticker, for the drawer's header. */
export function PriorityBadge({ priority }: { priority: string }) {
  return (
    <Sticker size={10} themeEdge tone={priorityStickerTone(priority)} rotate={priority === "urgent" ? 2 : -2}>
      {priority.toUpperCase()}
    </Sticker>
  );
}

/** The state as a small turned sticker, underscores read as blanks. */
export function StatusBadge({ status }: { status: string }) {
  return (
    <Sticker size={10} themeEdge tone={statusStickerTone(status)} rotate={status === "review" ? 2 : -2}>
      {statusWords(status).toUpperCase()}
    </Sticker>
  );
}
