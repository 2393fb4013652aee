import { useState } from "react";
import type { KnowledgeSource } from "../../../frame/backend/api";
import { relativeAge, type ThemeTokens } from "../../../frame/design";
import {
  canAddSource,
  canRecrawl,
  MAX_PAGES,
  pagesIndexedText,
  REFRESH_DAYS,
  sourceFormDefaults,
  sourceStatusBadge,
  sourceTypeIcon,
  sourceTypeLabel,
  sourceTypes,
  type SourceForm,
} from "./model";
import { ToneBadge } from "./ToneBadge";
import type { useSources } from "./useKnowledge";

type Sources = ReturnType<typeof useSources>;

export function WebsiteSources({ t, sources }: { t: ThemeTokens; sources: Sources }) {
  const [open, setOpen] = useState(true);
  const [adding, setAdding] = useState(false);
  const [form, setForm] = useState<SourceForm>(sourceFormDefaults);
  const list = sources.sources ?? [];

  const submit = () => {
    void sources.add(form, () => {
      setForm(sourceFormDefaults);
      setAdding(false);
    });
  };

  return (
    <section className="kn-sources" aria-label="Website Sources" style={{ border: `1px solid ${t.line}`, background: t.bgSoft }}>
      <button type="button" className="kn-sources-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        <span aria-hidden>{open ? "▾" : "▸"}</span> Website Sources
        {list.length > 0 && <span className="kn-count" style={{ color: t.fgMuted }}>{list.length}</span>}
      </button>
      {open && (
        <div className="kn-sources-body">
          {list.map((s) => (
            <SourceRow key={s._id} t={t} source={s} crawlingId={sources.crawlingId} onRecrawl={sources.recrawl} onRemove={sources.remove} />
          ))}
          {adding ? (
            <AddSourceForm t={t} form={form} onChange={setForm} onCancel={() => setAdding(false)} onSubmit={submit} />
          ) : (
            <button type="button" className="kn-link-button" style={{ color: t.fgSoft }} onClick={() => setAdding(true)}>
              + Add Website Source
            </button>
          )}
        </div>
      )}
      <p className="kn-note" style={{ color: t.fgMuted }}>
        Crawled pages are automatically indexed and used by support agents when replying to emails.
      </p>
    </section>
  );
}

function SourceRow({ t, source, crawlingId, onRecrawl, onRemove }: {
  t: ThemeTokens;
  source: KnowledgeSource;
  crawlingId: string | null;
  onRecrawl: (id: string) => void;
  onRemove: (id: string) => void;
}) {
  const badge = sourceStatusBadge(source.status);
  const allowed = canRecrawl(source, crawlingId);
  const pages = pagesIndexedText(source.pagesIndexed);
  return (
    <div className="kn-source-row" data-testid="source-row" style={{ borderBottom: `1px solid ${t.lineSoft}` }}>
      <span aria-hidden className="kn-source-icon">{sourceTypeIcon(source.sourceType)}</span>
      <div className="kn-source-main">
        <div className="kn-source-head">
          <strong>{source.name}</strong>
          <ToneBadge t={t} tone={badge.tone} className={badge.pulse ? "druvo-soft-pulse" : undefined}>{source.status}</ToneBadge>
          <span style={{ color: t.fgMuted }}>{sourceTypeLabel(source.sourceType)}</span>
        </div>
        <div className="kn-source-meta" style={{ color: t.fgMuted }}>
          <span className="kn-cut">{source.url}</span>
          {pages && <span>{pages}</span>}
          {typeof source.lastCrawledAt === "number" && <span>Last crawled {relativeAge(source.lastCrawledAt, { addSuffix: true })}</span>}
        </div>
      </div>
      <button type="button" className="kn-icon-button" title="Re-crawl" aria-label="Re-crawl" disabled={!allowed} onClick={() => onRecrawl(source._id)}>
        <span aria-hidden className={allowed ? undefined : "druvo-spin"}>↻</span>
      </button>
      <button type="button" className="kn-icon-button" title="Remove source" aria-label="Remove source" onClick={() => onRemove(source._id)}>
        <span aria-hidden>✕</span>
      </button>
    </div>
  );
}

function AddSourceForm({ t, form, onChange, onCancel, onSubmit }: {
  t: ThemeTokens;
  form: SourceForm;
  onChange: (f: SourceForm) => void;
  onCancel: () => void;
  onSubmit: () => void;
}) {
  const set = <K extends keyof SourceForm>(key: K, value: SourceForm[K]) => onChange({ ...form, [key]: value });
  const field = { background: t.bg, color: t.fg, border: `1px solid ${t.line}` };
  return (
    <form
      className="kn-form"
      aria-label="Add Website Source"
      onSubmit={(e) => {
        e.preventDefault();
        if (canAddSource(form)) onSubmit();
      }}
    >
      <div className="kn-form-grid">
        <label>URL<input type="url" style={field} value={form.url} placeholder="https://docs.example.com" onChange={(e) => set("url", e.target.value)} /></label>
        <label>Name<input style={field} value={form.name} placeholder="Company Docs" onChange={(e) => set("name", e.target.value)} /></label>
        <label>Type
          <select style={field} value={form.sourceType} onChange={(e) => set("sourceType", e.target.value)}>
            {sourceTypes.map((s) => <option key={s.type} value={s.type}>{s.label}</option>)}
          </select>
        </label>
        <label>Max Pages
          <input type="number" style={field} min={MAX_PAGES.min} max={MAX_PAGES.max} value={form.maxPages} onChange={(e) => set("maxPages", e.target.value)} />
        </label>
        <label>Crawl Pattern (optional)
          <input style={field} value={form.crawlPattern} placeholder="/docs/*" onChange={(e) => set("crawlPattern", e.target.value)} />
        </label>
      </div>
      <div className="kn-refresh">
        <label className="kn-check">
          <input type="checkbox" checked={form.autoRefresh} onChange={(e) => set("autoRefresh", e.target.checked)} /> Auto-refresh
        </label>
        {form.autoRefresh && (
          <span className="kn-every">
            every
            <input
              type="number"
              aria-label="Refresh interval in days"
              style={{ ...field, width: 64 }}
              min={REFRESH_DAYS.min}
              max={REFRESH_DAYS.max}
              value={form.refreshIntervalDays}
              onChange={(e) => set("refreshIntervalDays", e.target.value)}
            />
            days
          </span>
        )}
      </div>
      <div className="kn-actions">
        <button type="button" className="kn-button" onClick={onCancel}>Cancel</button>
        <button type="submit" className="kn-button kn-primary" style={{ background: t.fg, color: t.bg }} disabled={!canAddSource(form)}>
          Add &amp; Crawl
        </button>
      </div>
    </form>
  );
}
