import { memo, useEffect, useState } from "react";
import type { Frame } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { BriefTypeBadge, PublishedMark } from "./editor/BriefTypeBadge";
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
      <Button className="briefs-card-title" title={frame.title} onClick={() => onView(frame)}>
        {frame.title}
      </Button>
      {frame.description ? (
        <p className="briefs-card-description">{frame.description}</p>
      ) : (
        <p className="briefs-card-description briefs-faint">No description</p>
      )}
      <div className="briefs-card-meta">{cardMeta(frame)}</div>
      <div className="briefs-card-actions">
        <Button onClick={() => onView(frame)}>View</Button>
        <Button onClick={() => onEdit(frame)}>Edit</Button>
        <Button onClick={() => onShare(frame)}>{shared ? "Copy link" : "Share"}</Button>
        <Button onClick={deleteClicked} className={confirming ? "briefs-delete briefs-confirm" : "briefs-delete"}>
          {confirming ? "Confirm?" : "Delete"}
        </Button>
      </div>
    </article>
  );
});
