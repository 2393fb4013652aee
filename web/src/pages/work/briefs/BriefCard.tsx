import { memo, useEffect, useState } from "react";
import type { Frame } from "../../../frame/backend/api";
import { palette, themeVar } from "../../../frame/design";
import { BriefTypeBadge, PublishedMark } from "./BriefTypeBadge";
import { cardMeta } from "./model";

export const CONFIRM_MS = 3000;

export interface BriefCardProps {
  frame: Frame;
  onView(frame: Frame): void;
  onEdit(frame: Frame): void;
  onShare(frame: Frame): void;
  onDelete(frame: Frame): void;
}

/** One brief in the grid: its type, title, description, meta line and actions. */
export const BriefCard = memo(function BriefCard({ frame, onView, onEdit, onShare, onDelete }: BriefCardProps) {
  const [confirming, setConfirming] = useState(false);
  useEffect(() => {
    if (!confirming) return;
    const timer = window.setTimeout(() => setConfirming(false), CONFIRM_MS);
    return () => window.clearTimeout(timer);
  }, [confirming]);

  const deleteClicked = () => {
    if (!confirming) {
      setConfirming(true);
      return;
    }
    setConfirming(false);
    onDelete(frame);
  };
  const shared = frame.published === true && !!frame.shareToken;

  return (
    <article className="briefs-card" data-testid={`brief-card-${frame._id}`}>
      <div className="briefs-card-badges">
        <BriefTypeBadge type={frame.type} />
        {frame.published && <PublishedMark />}
      </div>
      <button type="button" className="briefs-card-title" title={frame.title} onClick={() => onView(frame)}>
        {frame.title}
      </button>
      {frame.description ? (
        <p className="briefs-card-description">{frame.description}</p>
      ) : (
        <p className="briefs-card-description briefs-faint">No description</p>
      )}
      <div className="briefs-card-meta">{cardMeta(frame)}</div>
      <div className="briefs-card-actions">
        <button type="button" onClick={() => onView(frame)}>
          View
        </button>
        <button type="button" onClick={() => onEdit(frame)}>
          Edit
        </button>
        <button type="button" onClick={() => onShare(frame)}>
          {shared ? "Copy link" : "Share"}
        </button>
        <button
          type="button"
          onClick={deleteClicked}
          className={confirming ? "briefs-confirm" : undefined}
          style={confirming ? { background: palette.coral, color: "white", borderColor: palette.coral } : { color: themeVar("fgSoft") }}
        >
          {confirming ? "Confirm?" : "Delete"}
        </button>
      </div>
    </article>
  );
});
