import type { Approval } from "../../../frame/backend";
import { Button, relativeAge } from "../../../frame/design";
import { approvalTypeLabel, bannerChoice, priorityStyle } from "./model";
import "./agents.css";

export interface PendingApprovalsBannerProps {
  pendingApprovals: Pick<Approval, "_id" | "title" | "type" | "priority" | "requestedBy" | "createdAt">[];
  onReview: () => void;
  onDismiss: () => void;
}

/** The strip over every page naming the most urgent of the approvals waiting. */
export function PendingApprovalsBanner({ pendingApprovals, onReview, onDismiss }: PendingApprovalsBannerProps) {
  const choice = bannerChoice(pendingApprovals);
  if (!choice) return null;
  const style = priorityStyle(choice.urgent.priority);
  const n = pendingApprovals.length;
  return (
    <section aria-label="Pending approvals" data-testid="pending-approvals-banner" data-hue={style.hue} className="act-banner">
      <div className="act-banner-inner">
        <span className="act-banner-bell">
          {style.halo && <span data-testid="banner-halo" className="act-halo" />}
          <span aria-hidden className="act-banner-bell-icon">
            🔔
          </span>
        </span>
        <span data-testid="banner-count" className="act-banner-count">
          {n}
        </span>
        <span className="act-banner-text">
          {n === 1 ? "approval" : "approvals"} waiting <span className="act-banner-bar">|</span>{" "}
          <span data-testid="banner-urgent">
            {approvalTypeLabel(choice.urgent.type)}: {choice.urgent.title}
          </span>
        </span>
        {choice.oldest.createdAt !== undefined && (
          <span className="act-oldest act-banner-oldest" data-testid="banner-oldest">
            oldest: {relativeAge(choice.oldest.createdAt)} ago
          </span>
        )}
        <Button className="act-banner-review" onClick={onReview}>
          Review
        </Button>
        <Button className="act-banner-dismiss" title="Dismiss" aria-label="Dismiss" onClick={onDismiss}>
          ×
        </Button>
      </div>
    </section>
  );
}
