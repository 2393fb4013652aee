import { useDroppable } from "@dnd-kit/core";
import { memo, useCallback, useEffect, useMemo, useRef, type ReactNode } from "react";
import type { Task } from "../../../frame/backend";
import { Empty } from "../../../frame/design";
import type { ColumnKey } from "../common/model";
import { countRender } from "./renderCounts";
import { useColumnWindow } from "./useColumnWindow";
import "./board.css";

export interface BoardColumnProps {
  column: { key: ColumnKey; label: string; icon: string };
  cards: readonly Task[];
  /** The dragged card, drawn even while scrolled out of the column's view. */
  draggedId: string | null;
  /** The selected card: drawn, and scrolled into view when it is selected. */
  selectedId: string | null;
  /** A card moved here from the keyboard, drawn so that it can take the focus. */
  followId?: string | null;
  renderCard: (task: Task) => ReactNode;
  /** Measured card heights, shared by the board's columns. */
  cardHeights?: Map<string, number>;
}

/**
 * A status column: its head with the count of shown tasks, and the drop area
 * holding the cards. The drop area scrolls on its own once the column is
 * taller than the window, and only the cards in and near its view are drawn.
 * Draws again only when its own cards or what it is given changes.
 */
export const BoardColumn = memo(function BoardColumn({ column, cards, draggedId, selectedId, followId = null, renderCard, cardHeights }: BoardColumnProps) {
  countRender(`column:${column.key}`);
  const { setNodeRef, isOver } = useDroppable({ id: column.key });
  const keep = useMemo(() => [draggedId, selectedId, followId], [draggedId, selectedId, followId]);
  const win = useColumnWindow(cards, keep, cardHeights);
  const holdsSelected = selectedId !== null && cards.some((c) => c._id === selectedId);
  const area = useRef<HTMLDivElement | null>(null);
  const { viewportRef } = win;
  // One function for every render: a new one would be detached and attached again on each.
  const setRefs = useCallback(
    (node: HTMLDivElement | null) => {
      area.current = node;
      setNodeRef(node);
      viewportRef(node);
    },
    [setNodeRef, viewportRef],
  );

  useEffect(() => {
    if (!holdsSelected) return;
    const holders = area.current?.querySelectorAll<HTMLElement>("[data-card-id]") ?? [];
    const holder = [...holders].find((node) => node.dataset.cardId === selectedId);
    holder?.scrollIntoView?.({ block: "nearest" });
  }, [holdsSelected, selectedId]);

  return (
    <section aria-label={column.label} data-testid={`column-${column.key}`} className="tb-column">
      <header className="tb-column-head">
        <span aria-hidden="true">{column.icon}</span>
        <span>{column.label}</span>
        <span data-testid="column-count" className="tb-column-count">
          {cards.length}
        </span>
      </header>
      <div ref={setRefs} onScroll={win.onScroll} data-testid={`drop-${column.key}`} data-over={isOver || undefined} className="tb-drop">
        {cards.length === 0 ? (
          <Empty className="tb-none">No tasks</Empty>
        ) : (
          <div className="tb-window" style={{ height: win.height }}>
            {win.placed.map(({ card, top }) => (
              <div key={card._id} ref={win.measureRef} data-card-id={card._id} className="tb-placed" style={{ top }}>
                {renderCard(card)}
              </div>
            ))}
          </div>
        )}
      </div>
    </section>
  );
});
