// Small pieces the workroom's columns share.
import type { ReactNode } from "react";
import { palette, themeVar, useThemeTokens } from "../../../frame/design";
import { Badge } from "../projects/ui";
import { statusTone, type Tone } from "./model";

const toneColors: Record<Tone, string> = {
  green: palette.green,
  amber: palette.amber,
  blue: palette.blue,
  grey: themeVar("fgMuted"),
  indigo: palette.violet,
  red: palette.coral,
};

export function StatusBadge({ status }: { status: string | undefined }) {
  return <Badge c={toneColors[statusTone(status)]}>{status ?? "—"}</Badge>;
}

export function Panel({ title, note, children, testId }: { title: string; note?: string; children: ReactNode; testId?: string }) {
  const t = useThemeTokens();
  return (
    <section aria-label={title} data-testid={testId} style={{ border: `1px solid ${t.line}`, borderRadius: 10, padding: "10px 12px", background: t.bgSoft, display: "grid", gap: 6, fontSize: 12 }}>
      <strong style={{ fontSize: 13 }}>{title}</strong>
      {note && <div style={{ color: t.fgMuted }}>{note}</div>}
      {children}
    </section>
  );
}

export function Empty({ children }: { children: ReactNode }) {
  const t = useThemeTokens();
  return <div style={{ color: t.fgMuted }}>{children}</div>;
}
