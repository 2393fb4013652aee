import type { Approval } from "../frame/backend/api";
import { palette } from "../frame/design/palette";

export interface PendingApprovalsBannerProps {
  pendingApprovals: Pick<Approval, "_id" | "title" | "type" | "priority" | "requestedBy" | "createdAt">[];
  onReview: () => void;
  onDismiss: () => void;
}

// The pending-approvals banner. Not built yet beyond its count and actions.
export function PendingApprovalsBanner({ pendingApprovals, onReview, onDismiss }: PendingApprovalsBannerProps) {
  return (
    <div data-testid="pending-approvals-banner" style={{ display: "flex", gap: 10, alignItems: "center", padding: "6px 22px", background: `color-mix(in srgb, ${palette.amber} 15%, transparent)`, fontSize: 13 }}>
      <span style={{ flex: 1 }}>{pendingApprovals.length} approvals waiting</span>
      <button type="button" onClick={onReview}>Review</button>
      <button type="button" onClick={onDismiss}>Dismiss</button>
    </div>
  );
}
