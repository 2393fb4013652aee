import type { KnowledgeEntry } from "../../../frame/backend/api";
import { relativeAge, safeHref, type ThemeTokens } from "../../../frame/design";
import { EntryBadges } from "./EntryList";
import { knowledgeTypeInfo } from "./model";

export function EntryDetail({ t, entry, onDelete, onClose }: {
  t: ThemeTokens;
  entry: KnowledgeEntry;
  onDelete: () => void;
  onClose: () => void;
}) {
  const source = safeHref(entry.sourceUrl, { allowObsidian: true });
  return (
    <article className="kn-detail" aria-label={entry.title} style={{ border: `1px solid ${t.line}`, background: t.bg }}>
      <header className="kn-detail-head">
        <span aria-hidden className="kn-detail-icon">{knowledgeTypeInfo(entry.type).icon}</span>
        <div className="kn-detail-title">
          <h2>{entry.title}</h2>
          {entry.summary && <p style={{ color: t.fgSoft }}>{entry.summary}</p>}
          <EntryBadges t={t} entry={entry} allTags />
        </div>
        <button type="button" className="kn-icon-button" aria-label="Delete entry" title="Delete entry" onClick={onDelete}>🗑</button>
        <button type="button" className="kn-icon-button" aria-label="Close" title="Close" onClick={onClose}>✕</button>
      </header>
      <div className="kn-content" data-testid="entry-content" style={{ background: t.bgSoft, border: `1px solid ${t.lineSoft}` }}>
        {entry.content}
      </div>
      {entry.sourceUrl && (
        source ? (
          <a className="kn-source-link" href={source} target="_blank" rel="noopener noreferrer" style={{ color: t.fg }}>View Source</a>
        ) : (
          <span className="kn-source-link" style={{ color: t.fgMuted }}>{entry.sourceUrl}</span>
        )
      )}
      <footer className="kn-detail-foot" style={{ color: t.fgMuted }}>
        {entry.createdBy && <span>Created by {entry.createdBy}</span>}
        {typeof entry.updatedAt === "number" && <span>Updated {relativeAge(entry.updatedAt, { addSuffix: true })}</span>}
      </footer>
    </article>
  );
}
