import { useEffect, type ReactNode } from "react";
import type { Competitor } from "../../../frame/backend/api";
import { palette, relativeAge, type ThemeTokens } from "../../../frame/design";
import { parseBattleCard, type CardBlock, type Span } from "./battleCard";

function spans(list: Span[]): ReactNode[] {
  return list.map((s, i) => {
    switch (s.kind) {
      case "bold": return <strong key={i}>{s.text}</strong>;
      case "italic": return <em key={i}>{s.text}</em>;
      case "code": return <code key={i} style={{ fontFamily: palette.mono }}>{s.text}</code>;
      case "text": return s.text;
    }
  });
}

function block(b: CardBlock, key: number): ReactNode {
  switch (b.kind) {
    case "heading": {
      const H = b.level === 1 ? "h2" : b.level === 2 ? "h3" : "h4";
      return <H key={key} className={`bc-h${b.level}`}>{spans(b.spans)}</H>;
    }
    case "rule": return <hr key={key} />;
    case "list": return <ul key={key}>{b.items.map((item, i) => <li key={i}>{spans(item)}</li>)}</ul>;
    case "table":
      return (
        <table key={key}>
          <thead><tr>{b.header.map((c, i) => <th key={i}>{spans(c)}</th>)}</tr></thead>
          <tbody>{b.rows.map((row, r) => <tr key={r}>{row.map((c, i) => <td key={i}>{spans(c)}</td>)}</tr>)}</tbody>
        </table>
      );
    case "paragraph": return <p key={key}>{spans(b.spans)}</p>;
  }
}

/** A battle card's text as elements, line by line; the text is never read as HTML. */
export function renderBattleCard(text: string): ReactNode[] {
  return parseBattleCard(text).map(block);
}

export function BattleCardDialog({ t, competitor, onClose }: { t: ThemeTokens; competitor: Competitor; onClose: () => void }) {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  const title = `${competitor.name} — Battle Card`;
  return (
    <div className="kn-backdrop" data-testid="battle-card-backdrop" style={{ background: `color-mix(in srgb, ${palette.ink} 55%, transparent)` }} onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="kn-dialog"
        style={{ background: t.bg, color: t.fg, border: `1px solid ${t.border}` }}
        onClick={(e) => e.stopPropagation()}
      >
        <header className="kn-dialog-head">
          <div>
            <h2>{title}</h2>
            {typeof competitor.battleCardUpdatedAt === "number" && (
              <p style={{ color: t.fgMuted }}>Generated {relativeAge(competitor.battleCardUpdatedAt, { addSuffix: true })}</p>
            )}
          </div>
        </header>
        <div className="kn-battle-card" data-testid="battle-card">{renderBattleCard(competitor.battleCard ?? "")}</div>
        <footer className="kn-actions">
          <button type="button" className="kn-button" onClick={onClose}>Close</button>
        </footer>
      </div>
    </div>
  );
}
