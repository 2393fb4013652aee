import { useDroppable } from "@dnd-kit/core";
import type { ReactNode } from "react";
import { palette, useThemeTokens } from "../../frame/design";
import { tint } from "./colors";
import type { ColumnKey } from "./model";

export interface BoardColumnProps {
  column: { key: ColumnKey; label: string; icon: string };
  count: number;
  children?: ReactNode;
}

/** A status column: its head with the count of shown tasks, and the drop area holding the cards. */
export function BoardColumn({ column, count, children }: BoardColumnProps) {
  const t = useThemeTokens();
  const { setNodeRef, isOver } = useDroppable({ id: column.key });
  return (
    <section aria-label={column.label} data-testid={`column-${column.key}`} style={{ flex: "1 1 0", minWidth: 280, display: "flex", flexDirection: "column", gap: 8 }}>
      <header style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13, fontWeight: 700, color: t.fg, padding: "0 4px" }}>
        <span aria-hidden="true">{column.icon}</span>
        <span>{column.label}</span>
        <span data-testid="column-count" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgMuted }}>
          {count}
        </span>
      </header>
      <div
        ref={setNodeRef}
        data-testid={`drop-${column.key}`}
        data-over={isOver || undefined}
        style={{
          minHeight: 100,
          flex: 1,
          display: "flex",
          flexDirection: "column",
          gap: 8,
          padding: 6,
          borderRadius: 10,
          background: isOver ? tint(palette.blue, 10) : "transparent",
          boxShadow: isOver ? `0 0 0 2px ${palette.blue}` : "none",
          transition: "background 0.1s",
        }}
      >
        {children ?? <p style={{ margin: "16px 0", textAlign: "center", fontSize: 12, color: t.fgMuted }}>No tasks</p>}
      </div>
    </section>
  );
}
