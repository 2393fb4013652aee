import type { KnowledgeEntry } from "../../../frame/backend";
import { Button, relativeAge, safeHref } from "../../../frame/design";
import { EntryBadges } from "./EntryList";
import { knowledgeTypeInfo } from "./model";
import { OutsideLink } from "../../../frame/page";

export function EntryDetail({ entry, onDelete, onClose }: { entry: KnowledgeEntry; onDelete: () => void; onClose: () => void }) {
  const source = safeHref(entry.sourceUrl, { allowObsidian: true });
  return (
    <article className="kn-detail kn-panel" aria-label={entry.title}>
      <header className="kn-detail-head">
        <span aria-hidden className="kn-detail-icon">
          {knowledgeTypeInfo(entry.type).icon}
        </span>
        <div className="kn-detail-title">
          <h2>{entry.title}</h2>
          {entry.summary && <p className="kn-soft">{entry.summary}</p>}
          <EntryBadges entry={entry} allTags />
        </div>
        <Button className="kn-icon-button" aria-label="Delete entry" title="Delete entry" onClick={onDelete}>
          🗑
        </Button>
        <Button className="kn-icon-button" aria-label="Close" title="Close" onClick={onClose}>
          ✕
        </Button>
      </header>
      <div className="kn-content" data-testid="entry-content">
        {entry.content}
      </div>
      {entry.sourceUrl &&
        (source ? (
          <OutsideLink className="kn-source-link kn-strong" href={source} allowObsidian>
            View Source
          </OutsideLink>
        ) : (
          <span className="kn-source-link kn-muted">{entry.sourceUrl}</span>
        ))}
      <footer className="kn-detail-foot kn-muted">
        {entry.createdBy && <span>Created by {entry.createdBy}</span>}
        {typeof entry.updatedAt === "number" && <span>Updated {relativeAge(entry.updatedAt, { addSuffix: true })}</span>}
      </footer>
    </article>
  );
}
