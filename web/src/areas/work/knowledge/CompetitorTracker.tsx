import { useState } from "react";
import { Button, TextArea, TextField } from "../../../frame/design";
import { BattleCardDialog } from "./BattleCardDialog";
import { CompetitorCard } from "./CompetitorCard";
import { canAddCompetitor, competitorFormDefaults, type CompetitorForm } from "./model";
import { useCompetitors } from "./useKnowledge";

// The "Competitive Intel" tab.
export function CompetitorTracker() {
  const { competitors, crawlingId, create, setEnabled, remove, crawl } = useCompetitors();
  const [adding, setAdding] = useState(false);
  const [form, setForm] = useState<CompetitorForm>(competitorFormDefaults);
  const [cardId, setCardId] = useState<string | null>(null);
  const open = competitors?.find((c) => c._id === cardId && c.battleCard) ?? null;
  const set = <K extends keyof CompetitorForm>(key: K, value: string) => setForm({ ...form, [key]: value });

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
          <p className="kn-soft">Automatically monitor competitors and generate battle cards every 6 hours.</p>
        </div>
        <Button className="kn-button kn-primary" onClick={() => setAdding(true)}>
          Add Competitor
        </Button>
      </header>

      {adding && (
        <form
          className="kn-form kn-intel-form"
          aria-label="Track a new competitor"
          onSubmit={(e) => {
            e.preventDefault();
            if (canAddCompetitor(form)) void submit();
          }}
        >
          <h2>Track a new competitor</h2>
          <div className="kn-form-grid">
            <TextField label="Competitor Name *" value={form.name} placeholder="Acme Analytics" onChange={(e) => set("name", e.target.value)} />
            <TextField label="Domain *" value={form.domain} placeholder="acme-analytics.com" onChange={(e) => set("domain", e.target.value)} />
            <TextField
              label="Pricing Page URL"
              value={form.pricingUrl}
              placeholder="https://acme-analytics.com/pricing"
              onChange={(e) => set("pricingUrl", e.target.value)}
            />
          </div>
          <TextArea
            label="Additional Pages to Track (one URL per line)"
            rows={2}
            value={form.trackPages}
            placeholder={"https://acme-analytics.com/features\nhttps://acme-analytics.com/changelog"}
            onChange={(e) => set("trackPages", e.target.value)}
          />
          <div className="kn-actions">
            <Button className="kn-button" onClick={cancel}>
              Cancel
            </Button>
            <Button type="submit" className="kn-button kn-primary" disabled={!canAddCompetitor(form)}>
              Add &amp; Schedule Crawl
            </Button>
          </div>
        </form>
      )}

      {competitors === undefined ? (
        <div className="kn-competitors" aria-busy="true" data-testid="competitors-loading">
          {[0, 1, 2].map((i) => (
            <div key={i} className="kn-placeholder-row druvo-soft-pulse" />
          ))}
        </div>
      ) : competitors.length === 0 ? (
        <div className="kn-empty">
          <div aria-hidden className="kn-empty-mark">
            🔍
          </div>
          <p>No competitors tracked yet</p>
          <p className="kn-muted">Add competitors to start monitoring their sites and pricing pages.</p>
        </div>
      ) : (
        <div className="kn-competitors">
          {competitors.map((c) => (
            <CompetitorCard
              key={c._id}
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

      {open && <BattleCardDialog competitor={open} onClose={() => setCardId(null)} />}
    </div>
  );
}
