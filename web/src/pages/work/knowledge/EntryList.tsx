import type { KnowledgeEntry } from "../../../frame/backend/api";
import type { ThemeTokens } from "../../../frame/design";
import { domainInfo, emptyListText, entryTags, knowledgeTypeInfo } from "./model";
import { ToneBadge } from "./ToneBadge";

export function EntryBadges({ t, entry, allTags }: { t: ThemeTokens; entry: KnowledgeEntry; allTags?: boolean }) {
  const type = knowledgeTypeInfo(entry.type);
  const domain = domainInfo(entry.domain);
  const tags = entryTags(entry.tags);
  return (
    <div className="kn-badges">
      <ToneBadge t={t} tone={type.tone}>{type.label}</ToneBadge>
      {domain && <ToneBadge t={t} tone={domain.tone}>{domain.label}</ToneBadge>}
      {(allTags ? tags : tags.slice(0, 2)).map((tag) => (
        <span key={tag} className="kn-tag" style={{ color: t.fgMuted }}>#{tag}</span>
      ))}
    </div>
  );
}

export function EntryList({ t, entries, searchText, selectedId, onSelect, onAdd }: {
  t: ThemeTokens;
  entries: KnowledgeEntry[];
  searchText: string;
  selectedId: string | null;
  onSelect: (id: string) => void;
  onAdd: () => void;
}) {
  if (entries.length === 0) {
    return (
      <div className="kn-list kn-empty" style={{ border: `1px dashed ${t.line}` }}>
        <div aria-hidden className="kn-empty-mark">📚</div>
        <p>{emptyListText(searchText)}</p>
        <button type="button" className="kn-link-button" style={{ color: t.fgSoft }} onClick={onAdd}>Add your first entry</button>
      </div>
    );
  }
  return (
    <ul className="kn-list" aria-label="Entries">
      {entries.map((entry) => {
        const selected = entry._id === selectedId;
        return (
          <li key={entry._id}>
            <button
              type="button"
              className="kn-entry"
              aria-pressed={selected}
              style={{ border: `1px solid ${selected ? t.fg : t.line}`, outline: selected ? `2px solid ${t.fg}` : "none", background: t.bg, color: t.fg }}
              onClick={() => onSelect(entry._id)}
            >
              <span aria-hidden className="kn-entry-icon">{knowledgeTypeInfo(entry.type).icon}</span>
              <span className="kn-entry-main">
                <span className="kn-entry-title">{entry.title}</span>
                {entry.summary && <span className="kn-entry-summary" style={{ color: t.fgSoft }}>{entry.summary}</span>}
                <EntryBadges t={t} entry={entry} />
              </span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
