import { useState } from "react";
import type { KnowledgeSource } from "../../../frame/backend";
import { Button, relativeAge, Select, TextField, Checkbox } from "../../../frame/design";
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

const sourceTypeOptions = sourceTypes.map((s) => ({ value: s.type, label: s.label }));

export function WebsiteSources({ sources }: { sources: Sources }) {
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
    <section className="kn-sources" aria-label="Website Sources">
      <Button className="kn-sources-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        <span aria-hidden>{open ? "▾" : "▸"}</span> Website Sources
        {list.length > 0 && <span className="kn-count kn-muted">{list.length}</span>}
      </Button>
      {open && (
        <div className="kn-sources-body">
          {list.map((s) => (
            <SourceRow key={s._id} source={s} crawlingId={sources.crawlingId} onRecrawl={sources.recrawl} onRemove={sources.remove} />
          ))}
          {adding ? (
            <AddSourceForm form={form} onChange={setForm} onCancel={() => setAdding(false)} onSubmit={submit} />
          ) : (
            <Button className="kn-link-button" onClick={() => setAdding(true)}>
              + Add Website Source
            </Button>
          )}
        </div>
      )}
      <p className="kn-note kn-muted">Crawled pages are automatically indexed and used by support agents when replying to emails.</p>
    </section>
  );
}

function SourceRow({
  source,
  crawlingId,
  onRecrawl,
  onRemove,
}: {
  source: KnowledgeSource;
  crawlingId: string | null;
  onRecrawl: (id: string) => void;
  onRemove: (id: string) => void;
}) {
  const badge = sourceStatusBadge(source.status);
  const allowed = canRecrawl(source, crawlingId);
  const pages = pagesIndexedText(source.pagesIndexed);
  return (
    <div className="kn-source-row" data-testid="source-row">
      <span aria-hidden className="kn-source-icon">
        {sourceTypeIcon(source.sourceType)}
      </span>
      <div className="kn-source-main">
        <div className="kn-source-head">
          <strong>{source.name}</strong>
          <ToneBadge tone={badge.tone} className={badge.pulse ? "druvo-soft-pulse" : undefined}>
            {source.status}
          </ToneBadge>
          <span className="kn-muted">{sourceTypeLabel(source.sourceType)}</span>
        </div>
        <div className="kn-source-meta kn-muted">
          <span className="kn-cut">{source.url}</span>
          {pages && <span>{pages}</span>}
          {typeof source.lastCrawledAt === "number" && <span>Last crawled {relativeAge(source.lastCrawledAt, { addSuffix: true })}</span>}
        </div>
      </div>
      <Button className="kn-icon-button" title="Re-crawl" aria-label="Re-crawl" disabled={!allowed} onClick={() => onRecrawl(source._id)}>
        <span aria-hidden className={allowed ? undefined : "druvo-spin"}>
          ↻
        </span>
      </Button>
      <Button className="kn-icon-button" title="Remove source" aria-label="Remove source" onClick={() => onRemove(source._id)}>
        <span aria-hidden>✕</span>
      </Button>
    </div>
  );
}

function AddSourceForm({
  form,
  onChange,
  onCancel,
  onSubmit,
}: {
  form: SourceForm;
  onChange: (f: SourceForm) => void;
  onCancel: () => void;
  onSubmit: () => void;
}) {
  const set = <K extends keyof SourceForm>(key: K, value: SourceForm[K]) => onChange({ ...form, [key]: value });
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
        <TextField label="URL" type="url" value={form.url} placeholder="https://docs.example.com" onChange={(e) => set("url", e.target.value)} />
        <TextField label="Name" value={form.name} placeholder="Company Docs" onChange={(e) => set("name", e.target.value)} />
        <Select label="Type" value={form.sourceType} options={sourceTypeOptions} onChange={(e) => set("sourceType", e.target.value)} />
        <TextField
          label="Max Pages"
          type="number"
          min={MAX_PAGES.min}
          max={MAX_PAGES.max}
          value={form.maxPages}
          onChange={(e) => set("maxPages", e.target.value)}
        />
        <TextField label="Crawl Pattern (optional)" value={form.crawlPattern} placeholder="/docs/*" onChange={(e) => set("crawlPattern", e.target.value)} />
      </div>
      <div className="kn-refresh">
        <Checkbox className="kn-check" checked={form.autoRefresh} onChange={(checked) => set("autoRefresh", checked)} label="Auto-refresh" />
        {form.autoRefresh && (
          <span className="kn-every">
            every
            <TextField
              label="Refresh interval in days"
              hideLabel
              type="number"
              className="kn-days"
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
        <Button className="kn-button" onClick={onCancel}>
          Cancel
        </Button>
        <Button type="submit" className="kn-button kn-primary" disabled={!canAddSource(form)}>
          Add &amp; Crawl
        </Button>
      </div>
    </form>
  );
}
