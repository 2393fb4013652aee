import type { ReactNode } from "react";
import { WindowedList } from "./WindowedList";

export interface WindowedLogProps {
  count: number;
  /** A stable key of the message at an index; measured heights follow it. */
  rowKey: (index: number) => string | number;
  /** Draws the message at an index. */
  renderMessage: (index: number) => ReactNode;
  /** The height a message is taken to have until it has been measured. */
  estimateHeight: number;
  /** Space between two messages, in pixels (the column gap the thread was drawn with). */
  gap: number;
}

/**
 * The messages of a chat thread inside its scrolling box, newest last: only
 * those in and near the view are drawn; the thread opens at its end and
 * follows it while the reader is there. Each message stands in a column box
 * of its own, so a message aligned to one side of the thread stays there.
 */
export function WindowedLog({ count, rowKey, renderMessage, estimateHeight, gap }: WindowedLogProps) {
  return (
    <WindowedList
      scroll="parent"
      followEnd
      count={count}
      rowKey={rowKey}
      estimateHeight={estimateHeight}
      gap={gap}
      renderRow={(i, row) => (
        <div {...row} className="druvo-log-row">
          {renderMessage(i)}
        </div>
      )}
    />
  );
}
