import type { Competitor } from "../../../frame/backend/api";
import { LetterAvatar, palette, relativeAge, safeHref, type ThemeTokens } from "../../../frame/design";
import { avatarLetter, monitoringTooltip, trackedPagesText } from "./model";

export function CompetitorCard({ t, competitor, crawling, onCrawl, onToggle, onRemove, onOpenCard }: {
  t: ThemeTokens;
  competitor: Competitor;
  crawling: boolean;
  onCrawl: () => void;
  onToggle: () => void;
  onRemove: () => void;
  onOpenCard: () => void;
}) {
  const c = competitor;
  const pricing = safeHref(c.pricingUrl);
  const tracked = trackedPagesText(c.trackPages?.length ?? 0);
  return (
    <article
      className="kn-competitor"
      aria-label={c.name}
      data-enabled={c.enabled}
      style={{ border: `1px solid ${t.line}`, background: t.bg, opacity: c.enabled ? 1 : 0.55 }}
    >
      <LetterAvatar t={t} c={palette.lilac} letter={avatarLetter(c.name)} size={34} square />
      <div className="kn-competitor-main">
        <div className="kn-competitor-head">
          <strong>{c.name}</strong>
          <a href={`https://${c.domain}`} target="_blank" rel="noopener noreferrer" style={{ color: t.fgSoft }}>{c.domain}</a>
          {c.pricingUrl && (pricing ? (
            <a href={pricing} target="_blank" rel="noopener noreferrer" style={{ color: t.fgSoft }}>Pricing</a>
          ) : (
            <span style={{ color: t.fgMuted }}>Pricing</span>
          ))}
        </div>
        <div className="kn-competitor-meta" style={{ color: t.fgMuted }}>
          <span>{typeof c.lastCrawledAt === "number" ? `Crawled ${relativeAge(c.lastCrawledAt, { addSuffix: true })}` : "Not yet crawled"}</span>
          {tracked && <span>{tracked}</span>}
          {c.battleCard && <span style={{ color: t.fg }}>Battle card ready</span>}
        </div>
        {c.lastChanges && <div className="kn-cut" style={{ color: t.fgSoft }}>{c.lastChanges}</div>}
      </div>
      <div className="kn-competitor-controls">
        {c.battleCard && <button type="button" className="kn-button" onClick={onOpenCard}>View Battle Card</button>}
        <button type="button" className="kn-button" disabled={crawling} onClick={onCrawl}>
          {crawling ? <><span className="druvo-spinner" aria-hidden /> Crawling...</> : "Crawl Now"}
        </button>
        <button
          type="button"
          role="switch"
          aria-checked={c.enabled}
          className="kn-switch"
          title={monitoringTooltip(c.enabled)}
          aria-label={monitoringTooltip(c.enabled)}
          style={{ background: c.enabled ? palette.green : t.line, border: `1px solid ${t.border}` }}
          onClick={onToggle}
        >
          <span className="kn-switch-knob" style={{ background: t.bg, transform: c.enabled ? "translateX(14px)" : "none" }} />
        </button>
        <button type="button" className="kn-icon-button" title="Remove" aria-label="Remove" onClick={onRemove}>✕</button>
      </div>
    </article>
  );
}
