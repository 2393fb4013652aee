import { useState } from "react";
import type { ReactNode } from "react";
import { Button, TextField, askToConfirm } from "../../../frame/design";
import { EntryDetail } from "./EntryDetail";
import { EntryForm } from "./EntryForm";
import { EntryList } from "./EntryList";
import { entryFormDefaults, knowledgeTypes, texts, type EntryForm as Form, type TypeFilter } from "./model";
import { useEntries, useSources } from "./useKnowledge";
import { WebsiteSources } from "./WebsiteSources";

// The "Knowledge Base" tab: website sources, the searchable list and the
// entry beside it (or the New Entry form).
export function KnowledgeBase() {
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
    if (!(await askToConfirm(texts.confirmDeleteEntry))) return;
    if (await remove(id)) setSelectedId(null);
  };

  return (
    <div className="kn-base">
      <header className="kn-head">
        <div>
          <h1>Knowledge Base</h1>
          <p className="kn-soft">Documents, decisions, and guidelines for agents</p>
        </div>
        <div className="kn-actions">
          <Button className="kn-button" onClick={() => void seed()}>
            Seed Defaults
          </Button>
          <Button className="kn-button kn-primary" onClick={() => setFormOpen(true)}>
            + Add Entry
          </Button>
        </div>
      </header>

      <WebsiteSources sources={sources} />

      <div className="kn-filters">
        <TextField
          label="Search knowledge base"
          hideLabel
          type="search"
          className="kn-search"
          fieldClassName="kn-search-field"
          placeholder="Search knowledge base..."
          value={searchText}
          onChange={(e) => setSearchText(e.target.value)}
        />
        <div role="group" aria-label="Type filter" className="kn-type-filter">
          <FilterButton active={filter === "all"} onClick={() => setFilter("all")} label="All">
            All
          </FilterButton>
          {knowledgeTypes.map((k) => (
            <FilterButton key={k.type} active={filter === k.type} onClick={() => setFilter(k.type)} label={k.label}>
              <span aria-hidden>{k.icon}</span>
            </FilterButton>
          ))}
        </div>
      </div>

      <div className="kn-columns">
        <EntryList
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
          <EntryForm form={form} onChange={setForm} onCancel={() => setFormOpen(false)} onSubmit={() => void submit()} />
        ) : selected ? (
          <EntryDetail entry={selected} onDelete={() => void deleteSelected(selected._id)} onClose={() => setSelectedId(null)} />
        ) : (
          <div className="kn-detail kn-placeholder">
            <h2>Select an Entry</h2>
            <p>Choose from the list or create a new one</p>
          </div>
        )}
      </div>
    </div>
  );
}

function FilterButton({ active, onClick, label, children }: { active: boolean; onClick: () => void; label: string; children: ReactNode }) {
  return (
    <Button className="kn-filter-button" title={label} aria-label={label} aria-pressed={active} onClick={onClick}>
      {children}
    </Button>
  );
}
