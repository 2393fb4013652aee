import { useState } from "react";
import type { ThemeTokens } from "../../../frame/design";
import { EntryDetail } from "./EntryDetail";
import { EntryForm } from "./EntryForm";
import { EntryList } from "./EntryList";
import { entryFormDefaults, knowledgeTypes, texts, type EntryForm as Form, type TypeFilter } from "./model";
import { useEntries, useSources } from "./useKnowledge";
import { WebsiteSources } from "./WebsiteSources";

// The "Knowledge Base" tab: website sources, the searchable list and the
// entry beside it (or the New Entry form).
export function KnowledgeBase({ t }: { t: ThemeTokens }) {
  const [filter, setFilter] = useState<TypeFilter>("all");
  const [searchText, setSearchText] = useState("");
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [form, setForm] = useState<Form>(entryFormDefaults);
  const { entries, create, remove, seed } = useEntries(searchText, filter);
  const sources = useSources();
  const list = entries ?? [];
  const selected = list.find((e) => e._id === selectedId) ?? null;

  const submit = async () => {
    if (await create(form)) {
      setForm(entryFormDefaults);
      setFormOpen(false);
    }
  };
  const deleteSelected = async (id: string) => {
    if (!window.confirm(texts.confirmDeleteEntry)) return;
    if (await remove(id)) setSelectedId(null);
  };

  return (
    <div className="kn-base">
      <header className="kn-head">
        <div>
          <h1>Knowledge Base</h1>
          <p style={{ color: t.fgSoft }}>Documents, decisions, and guidelines for agents</p>
        </div>
        <div className="kn-actions">
          <button type="button" className="kn-button" onClick={() => void seed()}>Seed Defaults</button>
          <button type="button" className="kn-button kn-primary" style={{ background: t.fg, color: t.bg }} onClick={() => setFormOpen(true)}>
            + Add Entry
          </button>
        </div>
      </header>

      <WebsiteSources t={t} sources={sources} />

      <div className="kn-filters">
        <input
          type="search"
          aria-label="Search knowledge base"
          className="kn-search"
          style={{ background: t.bg, color: t.fg, border: `1px solid ${t.line}` }}
          placeholder="Search knowledge base..."
          value={searchText}
          onChange={(e) => setSearchText(e.target.value)}
        />
        <div role="group" aria-label="Type filter" className="kn-type-filter">
          <FilterButton t={t} active={filter === "all"} onClick={() => setFilter("all")} label="All">All</FilterButton>
          {knowledgeTypes.map((k) => (
            <FilterButton key={k.type} t={t} active={filter === k.type} onClick={() => setFilter(k.type)} label={k.label}>
              <span aria-hidden>{k.icon}</span>
            </FilterButton>
          ))}
        </div>
      </div>

      <div className="kn-columns">
        <EntryList
          t={t}
          entries={list}
          searchText={searchText}
          selectedId={selectedId}
          onSelect={(id) => {
            setSelectedId(id);
            setFormOpen(false);
          }}
          onAdd={() => setFormOpen(true)}
        />
        {formOpen ? (
          <EntryForm t={t} form={form} onChange={setForm} onCancel={() => setFormOpen(false)} onSubmit={() => void submit()} />
        ) : selected ? (
          <EntryDetail t={t} entry={selected} onDelete={() => void deleteSelected(selected._id)} onClose={() => setSelectedId(null)} />
        ) : (
          <div className="kn-detail kn-placeholder" style={{ border: `1px dashed ${t.line}`, color: t.fgMuted }}>
            <h2>Select an Entry</h2>
            <p>Choose from the list or create a new one</p>
          </div>
        )}
      </div>
    </div>
  );
}

function FilterButton({ t, active, onClick, label, children }: {
  t: ThemeTokens;
  active: boolean;
  onClick: () => void;
  label: string;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      className="kn-filter-button"
      title={label}
      aria-label={label}
      aria-pressed={active}
      style={{ border: `1px solid ${active ? t.fg : t.line}`, background: active ? t.fg : t.bg, color: active ? t.bg : t.fg }}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
