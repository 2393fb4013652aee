import { useState } from "react";
import type { ThemeTokens } from "../../../frame/design";
import { BattleCardDialog } from "./BattleCardDialog";
import { CompetitorCard } from "./CompetitorCard";
import { canAddCompetitor, competitorFormDefaults, type CompetitorForm } from "./model";
import { useCompetitors } from "./useKnowledge";

// The "Competitive Intel" tab.
export function CompetitorTracker({ t }: { t: ThemeTokens }) {
  const { competitors, crawlingId, create, setEnabled, remove, crawl } = useCompetitors();
  const [adding, setAdding] = useState(false);
  const [form, setForm] = useState<CompetitorForm>(competitorFormDefaults);
  const [cardId, setCardId] = useState<string | null>(null);
  const open = competitors?.find((c) => c._id === cardId && c.battleCard) ?? null;
  const set = <K extends keyof CompetitorForm>(key: K, value: string) => setForm({ ...form, [key]: value });
  const field = { background: t.bg, color: t.fg, border: `1px solid ${t.line}` };

  const cancel = () => {
    setForm(competitorFormDefaults);
    setAdding(false);
  };
  const submit = async () => {
    if (await create(form)) cancel();
  };

  return (
    <div className="kn-intel">
      <header className="kn-head">
        <div>
          <h1>Competitive Intelligence</h1>
          <p style={{ color: t.fgSoft }}>Automatically monitor competitors and generate battle cards every 6 hours.</p>
        </div>
        <button type="button" className="kn-button kn-primary" style={{ background: t.fg, color: t.bg }} onClick={() => setAdding(true)}>
          Add Competitor
        </button>
      </header>

      {adding && (
        <form
          className="kn-form"
          aria-label="Track a new competitor"
          style={{ border: `1px solid ${t.line}`, background: t.bgSoft }}
          onSubmit={(e) => {
            e.preventDefault();
            if (canAddCompetitor(form)) void submit();
          }}
        >
          <h2>Track a new competitor</h2>
          <div className="kn-form-grid">
            <label>Competitor Name *<input style={field} value={form.name} placeholder="Acme Analytics" onChange={(e) => set("name", e.target.value)} /></label>
            <label>Domain *<input style={field} value={form.domain} placeholder="acme-analytics.com" onChange={(e) => set("domain", e.target.value)} /></label>
            <label>Pricing Page URL
              <input style={field} value={form.pricingUrl} placeholder="https://acme-analytics.com/pricing" onChange={(e) => set("pricingUrl", e.target.value)} />
            </label>
          </div>
          <label>Additional Pages to Track <span style={{ color: t.fgMuted }}>(one URL per line)</span>
            <textarea
              rows={2}
              style={field}
              value={form.trackPages}
              placeholder={"https://acme-analytics.com/features\nhttps://acme-analytics.com/changelog"}
              onChange={(e) => set("trackPages", e.target.value)}
            />
          </label>
          <div className="kn-actions">
            <button type="button" className="kn-button" onClick={cancel}>Cancel</button>
            <button type="submit" className="kn-button kn-primary" style={{ background: t.fg, color: t.bg }} disabled={!canAddCompetitor(form)}>
              Add &amp; Schedule Crawl
            </button>
          </div>
        </form>
      )}

      {competitors === undefined ? (
        <div className="kn-competitors" aria-busy="true" data-testid="competitors-loading">
          {[0, 1, 2].map((i) => <div key={i} className="kn-placeholder-row druvo-soft-pulse" style={{ background: t.bgSoft }} />)}
        </div>
      ) : competitors.length === 0 ? (
        <div className="kn-empty" style={{ border: `1px dashed ${t.line}` }}>
          <div aria-hidden className="kn-empty-mark">🔍</div>
          <p>No competitors tracked yet</p>
          <p style={{ color: t.fgMuted }}>Add competitors to start monitoring their sites and pricing pages.</p>
        </div>
      ) : (
        <div className="kn-competitors">
          {competitors.map((c) => (
            <CompetitorCard
              key={c._id}
              t={t}
              competitor={c}
              crawling={crawlingId === c._id}
              onCrawl={() => void crawl(c._id)}
              onToggle={() => setEnabled(c._id, !c.enabled)}
              onRemove={() => remove(c._id)}
              onOpenCard={() => setCardId(c._id)}
            />
          ))}
        </div>
      )}

      {open && <BattleCardDialog t={t} competitor={open} onClose={() => setCardId(null)} />}
    </div>
  );
}
