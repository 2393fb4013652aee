import type { Competitor } from "../../../frame/backend";
import { Button, LetterAvatar, relativeAge, safeHref, Switch } from "../../../frame/design";
import { avatarLetter, monitoringTooltip, trackedPagesText } from "./model";
import { OutsideLink } from "../../../frame/page";

export function CompetitorCard({
  competitor,
  crawling,
  onCrawl,
  onToggle,
  onRemove,
  onOpenCard,
}: {
  competitor: Competitor;
  crawling: boolean;
  onCrawl: () => void;
  onToggle: () => void;
  onRemove: () => void;
  onOpenCard: () => void;
}) {
  const c = competitor;
  const site = safeHref(`https://${c.domain}`);
  const pricing = safeHref(c.pricingUrl);
  const tracked = trackedPagesText(c.trackPages?.length ?? 0);
  return (
    <article className="kn-competitor" aria-label={c.name} data-enabled={c.enabled}>
      <LetterAvatar tone="lilac" letter={avatarLetter(c.name)} size={34} square />
      <div className="kn-competitor-main">
        <div className="kn-competitor-head">
          <strong>{c.name}</strong>
          {site ? (
            <OutsideLink href={site} className="kn-soft">
              {c.domain}
            </OutsideLink>
          ) : (
            <span className="kn-muted">{c.domain}</span>
          )}
          {c.pricingUrl &&
            (pricing ? (
              <OutsideLink href={pricing} className="kn-soft">
                Pricing
              </OutsideLink>
            ) : (
              <span className="kn-muted">Pricing</span>
            ))}
        </div>
        <div className="kn-competitor-meta kn-muted">
          <span>{typeof c.lastCrawledAt === "number" ? `Crawled ${relativeAge(c.lastCrawledAt, { addSuffix: true })}` : "Not yet crawled"}</span>
          {tracked && <span>{tracked}</span>}
          {c.battleCard && <span className="kn-strong">Battle card ready</span>}
        </div>
        {c.lastChanges && <div className="kn-cut kn-soft">{c.lastChanges}</div>}
      </div>
      <div className="kn-competitor-controls">
        {c.battleCard && (
          <Button className="kn-button" onClick={onOpenCard}>
            View Battle Card
          </Button>
        )}
        <Button className="kn-button" disabled={crawling} onClick={onCrawl}>
          {crawling ? (
            <>
              <span className="druvo-spinner" aria-hidden /> Crawling...
            </>
          ) : (
            "Crawl Now"
          )}
        </Button>
        <Switch
          size="small"
          className="kn-switch"
          checked={c.enabled}
          onChange={onToggle}
          label={monitoringTooltip(c.enabled)}
          title={monitoringTooltip(c.enabled)}
        />
        <Button className="kn-icon-button" title="Remove" aria-label="Remove" onClick={onRemove}>
          ✕
        </Button>
      </div>
    </article>
  );
}
