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
    <section aria-label="Pending approvals" data-testid="pending-approvals-banner" data-hue={style.hue} className="druvo-banner">
      <div className="druvo-banner-inner">
        <span className="druvo-banner-bell">
          {style.halo && <span data-testid="banner-halo" className="druvo-halo" />}
          <span aria-hidden className="druvo-banner-bell-icon">
            🔔
          </span>
        </span>
        <span data-testid="banner-count" className="druvo-banner-count">
          {n}
        </span>
        <span className="druvo-banner-text">
          {n === 1 ? "approval" : "approvals"} waiting <span className="druvo-banner-bar">|</span>{" "}
          <span data-testid="banner-urgent">
            {approvalTypeLabel(choice.urgent.type)}: {choice.urgent.title}
          </span>
        </span>
        {choice.oldest.createdAt !== undefined && (
          <span className="druvo-oldest druvo-banner-oldest" data-testid="banner-oldest">
            oldest: {relativeAge(choice.oldest.createdAt)} ago
          </span>
        )}
        <Button className="druvo-banner-review" onClick={onReview}>
          Review
        </Button>
        <Button className="druvo-banner-dismiss" title="Dismiss" aria-label="Dismiss" onClick={onDismiss}>
          ×
        </Button>
      </div>
    </section>
  );
}
