import { hardShadow, palette } from "../../frame/design/palette";
import { PulseDot } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import type { NeedsYouItem } from "../needsYou";

export interface NeedsYouStripProps {
  t: ThemeTokens;
  items: readonly NeedsYouItem[];
  onNavigate: (tab: string) => void;
  onOpenTask?: (taskId: string) => void;
}

const kindLabel = (kind: string) => (kind === "approval" ? "APPROVAL" : kind === "question" ? "QUESTION" : "DEVICE");

/** Where a row leads: a question opens its task, a device the devices tab, anything else its own tab. */
export function openNeedsYouItem(item: NeedsYouItem, onNavigate: (tab: string) => void, onOpenTask?: (taskId: string) => void): void {
  if (item.kind === "question" && onOpenTask) onOpenTask(item.id);
  else if (item.kind === "device_offline") onNavigate("devices");
  else onNavigate(item.href || "approvals");
}

export function NeedsYouStrip({ t, items, onNavigate, onOpenTask }: NeedsYouStripProps) {
  return (
    <section aria-label="Needs you" style={{ border: `1.5px solid ${palette.coral}`, borderRadius: 12, boxShadow: hardShadow(palette.coral, 3, 3), background: t.bg }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "8px 12px", borderBottom: `1px solid ${t.line}`, fontFamily: palette.mono, fontSize: 10.5, fontWeight: 600, letterSpacing: 1.1 }}>
        <PulseDot c={palette.coral} />
        <span>{`NEEDS YOU · ${items.length}`}</span>
        <button type="button" className="druvo-link" onClick={() => onNavigate("approvals")} style={{ marginLeft: "auto", background: "none", border: "none", cursor: "pointer", color: t.fg, font: "inherit" }}>
          OPEN INBOX →
        </button>
      </div>
      <ul style={{ listStyle: "none", margin: 0, padding: 0 }}>
        {items.slice(0, 5).map((item) => (
          <li key={`${item.kind}:${item.id}`}>
            <button
              type="button"
              onClick={() => openNeedsYouItem(item, onNavigate, onOpenTask)}
              style={{ display: "flex", width: "100%", alignItems: "center", gap: 10, padding: "8px 12px", background: "none", border: "none", borderTop: `1px solid ${t.lineSoft}`, cursor: "pointer", color: t.fg, textAlign: "left", font: "inherit" }}
            >
              <span style={{ fontFamily: palette.mono, fontSize: 10, fontWeight: 700, letterSpacing: 1, color: palette.coral, minWidth: 72 }}>{kindLabel(item.kind)}</span>
              <span style={{ fontWeight: 600, fontSize: 13, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", minWidth: 0 }}>{item.title}</span>
              {item.subtitle && <span style={{ fontSize: 12, color: t.fgSoft, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}>{item.subtitle}</span>}
              <span style={{ marginLeft: "auto", color: t.fgMuted }} aria-hidden="true">→</span>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
