import { Sticker, useThemeTokens } from "../../frame/design";
import { priorityStickerColor, statusStickerColor } from "./colors";
import { statusWords } from "./model";

export interface PriorityBadgeProps {
  priority: string;
  /** Follows the document's theme when left out. */
  dark?: boolean;
}

/** The priority as a small turned sticker, for the drawer's header. */
export function PriorityBadge({ priority, dark }: PriorityBadgeProps) {
  const t = useThemeTokens(dark);
  return (
    <Sticker size={10} border={t.border} bg={priorityStickerColor(priority)} rotate={priority === "urgent" ? 2 : -2}>
      {priority.toUpperCase()}
    </Sticker>
  );
}

export interface StatusBadgeProps {
  status: string;
  dark?: boolean;
}

/** The state as a small turned sticker, underscores read as blanks. */
export function StatusBadge({ status, dark }: StatusBadgeProps) {
  const t = useThemeTokens(dark);
  return (
    <Sticker size={10} border={t.border} bg={statusStickerColor(status)} rotate={status === "review" ? 2 : -2}>
      {statusWords(status).toUpperCase()}
    </Sticker>
  );
}
