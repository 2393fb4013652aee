import { useDroppable } from "@dnd-kit/core";
import { useEffect, useRef, type ReactNode } from "react";
import type { Task } from "../../frame/backend/api";
import { palette, useThemeTokens } from "../../frame/design";
import { tint } from "./colors";
import type { ColumnKey } from "./model";
import { useColumnWindow } from "./useColumnWindow";

export interface BoardColumnProps {
  column: { key: ColumnKey; label: string; icon: string };
  cards: readonly Task[];
  /** The dragged card, drawn even while scrolled out of the column's view. */
  draggedId: string | null;
  /** The selected card: drawn, and scrolled into view when it is selected. */
  selectedId: string | null;
  renderCard: (task: Task) => ReactNode;
}

/**
 * A status column: its head with the count of shown tasks, and the drop area
 * holding the cards. The drop area scrolls on its own once the column is
 * taller than the window, and only the cards in and near its view are drawn.
 */
export function BoardColumn({ column, cards, draggedId, selectedId, renderCard }: BoardColumnProps) {
  const t = useThemeTokens();
  const { setNodeRef, isOver } = useDroppable({ id: column.key });
  const win = useColumnWindow(cards, [draggedId, selectedId]);
  const holdsSelected = selectedId !== null && cards.some((c) => c._id === selectedId);
  const area = useRef<HTMLDivElement | null>(null);
  const { viewportRef } = win;
  const setRefs = (node: HTMLDivElement | null) => {
    area.current = node;
    setNodeRef(node);
    viewportRef(node);
  };

  useEffect(() => {
    if (!holdsSelected) return;
    const holders = area.current?.querySelectorAll<HTMLElement>("[data-card-id]") ?? [];
    const holder = [...holders].find((node) => node.dataset.cardId === selectedId);
    holder?.scrollIntoView?.({ block: "nearest" });
  }, [holdsSelected, selectedId]);

  return (
    <section aria-label={column.label} data-testid={`column-${column.key}`} style={{ flex: "1 1 0", minWidth: 280, display: "flex", flexDirection: "column", gap: 8 }}>
      <header style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13, fontWeight: 700, color: t.fg, padding: "0 4px" }}>
        <span aria-hidden="true">{column.icon}</span>
        <span>{column.label}</span>
        <span data-testid="column-count" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgMuted }}>
          {cards.length}
        </span>
      </header>
      <div
        ref={setRefs}
        onScroll={win.onScroll}
        data-testid={`drop-${column.key}`}
        data-over={isOver || undefined}
        style={{
          minHeight: 100,
          maxHeight: "calc(100vh - 7rem)",
          overflowY: "auto",
          padding: 6,
          borderRadius: 10,
          background: isOver ? tint(palette.blue, 10) : "transparent",
          boxShadow: isOver ? `0 0 0 2px ${palette.blue}` : "none",
          transition: "background 0.1s",
        }}
      >
        {cards.length === 0 ? (
          <p style={{ margin: "16px 0", textAlign: "center", fontSize: 12, color: t.fgMuted }}>No tasks</p>
        ) : (
          <div style={{ position: "relative", height: win.height }}>
            {win.placed.map(({ card, top }) => (
              <div key={card._id} ref={win.measureRef} data-card-id={card._id} style={{ position: "absolute", top, left: 0, right: 0 }}>
                {renderCard(card)}
              </div>
            ))}
          </div>
        )}
      </div>
    </section>
  );
}
