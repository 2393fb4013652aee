import type { KnowledgeEntry } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { domainInfo, emptyListText, entryTags, knowledgeTypeInfo } from "./model";
import { ToneBadge } from "./ToneBadge";

export function EntryBadges({ entry, allTags }: { entry: KnowledgeEntry; allTags?: boolean }) {
  const type = knowledgeTypeInfo(entry.type);
  const domain = domainInfo(entry.domain);
  const tags = entryTags(entry.tags);
  return (
    <div className="kn-badges">
      <ToneBadge tone={type.tone}>{type.label}</ToneBadge>
      {domain && <ToneBadge tone={domain.tone}>{domain.label}</ToneBadge>}
      {(allTags ? tags : tags.slice(0, 2)).map((tag) => (
        <span key={tag} className="kn-tag kn-muted">
          #{tag}
        </span>
      ))}
    </div>
  );
}

export function EntryList({
  entries,
  searchText,
  selectedId,
  onSelect,
  onAdd,
}: {
  entries: KnowledgeEntry[];
  searchText: string;
  selectedId: string | null;
  onSelect: (id: string) => void;
  onAdd: () => void;
}) {
  if (entries.length === 0) {
    return (
      <div className="kn-list kn-empty">
        <div aria-hidden className="kn-empty-mark">
          📚
        </div>
        <p>{emptyListText(searchText)}</p>
        <Button className="kn-link-button" onClick={onAdd}>
          Add your first entry
        </Button>
      </div>
    );
  }
  return (
    <ul className="kn-list" aria-label="Entries">
      {entries.map((entry) => {
        const selected = entry._id === selectedId;
        return (
          <li key={entry._id}>
            <Button className="kn-entry" aria-pressed={selected} onClick={() => onSelect(entry._id)}>
              <span aria-hidden className="kn-entry-icon">
                {knowledgeTypeInfo(entry.type).icon}
              </span>
              <span className="kn-entry-main">
                <span className="kn-entry-title">{entry.title}</span>
                {entry.summary && <span className="kn-entry-summary kn-soft">{entry.summary}</span>}
                <EntryBadges entry={entry} />
              </span>
            </Button>
          </li>
        );
      })}
    </ul>
  );
}
