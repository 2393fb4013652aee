import type { Approval } from "../../frame/backend/api";
import { relativeAge, useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import { approvalTypeLabel, bannerChoice, priorityStyle } from "./model";
import "./agents.css";

export interface PendingApprovalsBannerProps {
  pendingApprovals: Pick<Approval, "_id" | "title" | "type" | "priority" | "requestedBy" | "createdAt">[];
  onReview: () => void;
  onDismiss: () => void;
}

/** The strip over every page naming the most urgent of the approvals waiting. */
export function PendingApprovalsBanner({ pendingApprovals, onReview, onDismiss }: PendingApprovalsBannerProps) {
  const t = useThemeTokens();
  const choice = bannerChoice(pendingApprovals);
  if (!choice) return null;
  const style = priorityStyle(choice.urgent.priority);
  const hue = hues[style.hue];
  const n = pendingApprovals.length;
  return (
    <div data-testid="pending-approvals-banner" data-hue={style.hue} style={{ width: "100%", background: tint(hue, 12), borderBottom: `1px solid ${tint(hue, 40)}`, color: t.fg, fontSize: 13 }}>
      <div style={{ maxWidth: 1920, margin: "0 auto", padding: "6px 22px", display: "flex", alignItems: "center", gap: 10 }}>
        <span style={{ position: "relative", display: "inline-flex", width: 18, height: 18, alignItems: "center", justifyContent: "center" }}>
          {style.halo && <span data-testid="banner-halo" className="druvo-halo" style={{ background: tint(hue, 45) }} />}
          <span aria-hidden style={{ position: "relative" }}>🔔</span>
        </span>
        <span data-testid="banner-count" style={{ minWidth: 20, padding: "0 7px", borderRadius: 999, background: hue, color: t.bg, fontWeight: 700, fontSize: 12, textAlign: "center" }}>
          {n}
        </span>
        <span style={{ minWidth: 0, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
          {n === 1 ? "approval" : "approvals"} waiting <span style={{ color: t.fgMuted }}>|</span>{" "}
          <span data-testid="banner-urgent">
            {approvalTypeLabel(choice.urgent.type)}: {choice.urgent.title}
          </span>
        </span>
        {choice.oldest.createdAt !== undefined && (
          <span className="druvo-oldest" data-testid="banner-oldest" style={{ color: t.fgSoft, whiteSpace: "nowrap" }}>
            oldest: {relativeAge(choice.oldest.createdAt)} ago
          </span>
        )}
        <button type="button" onClick={onReview} style={{ marginLeft: "auto", background: hue, color: t.bg, border: "none", borderRadius: 6, padding: "3px 12px", fontWeight: 600, cursor: "pointer" }}>
          Review
        </button>
        <button type="button" title="Dismiss" aria-label="Dismiss" onClick={onDismiss} style={{ background: "transparent", border: "none", color: t.fgSoft, cursor: "pointer", fontSize: 16 }}>
          ×
        </button>
      </div>
    </div>
  );
}
