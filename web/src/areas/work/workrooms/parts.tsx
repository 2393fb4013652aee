// Small pieces the workroom's columns share.
import type { ReactNode } from "react";
import { Badge } from "../../../frame/design";
import { statusTone } from "./model";

/** A state in its tone: the tone's colour comes from the element's data-tone (workrooms.css). */
export function RoomStatusBadge({ status }: { status: string | undefined }) {
  return (
    <Badge className="wr-tone" data-tone={statusTone(status)} tone="var(--wr-tone)">
      {status ?? "—"}
    </Badge>
  );
}

export function Panel({ title, note, children, testId }: { title: string; note?: string; children: ReactNode; testId?: string }) {
  return (
    <section aria-label={title} data-testid={testId} className="wr-panel">
      <strong className="wr-panel-title">{title}</strong>
      {note && <div className="wr-muted">{note}</div>}
      {children}
    </section>
  );
}

export function EmptyNote({ children }: { children: ReactNode }) {
  return <div className="wr-muted">{children}</div>;
}
