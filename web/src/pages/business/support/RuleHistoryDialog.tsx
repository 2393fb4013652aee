import type { SupportRule } from "../../../frame/backend/api";
import { Dialog } from "./Dialog";
import { historyLines, localDateTime } from "./rulesModel";

/** One rule's counters and configuration. */
export function RuleHistoryDialog({ rule, onClose }: { rule: SupportRule; onClose: () => void }) {
  const lines = historyLines(rule);
  return (
    <Dialog title="Rule History" onClose={onClose} testId="rule-history">
      <div className="sq-section">
        <strong>{rule.name}</strong>
        {rule.description && <span className="sq-muted">{rule.description}</span>}
      </div>
      <div className="sq-counters" style={{ gridTemplateColumns: "1fr 1fr" }}>
        <div className="sq-card sq-counter"><span>Total Triggers</span><strong>{rule.triggerCount ?? 0}</strong></div>
        <div className="sq-card sq-counter"><span>Last Triggered</span><strong style={{ fontSize: 14 }}>{localDateTime(rule.lastTriggeredAt)}</strong></div>
      </div>
      <section className="sq-section" style={{ fontSize: 13 }}>
        <h3>Configuration</h3>
        <div>Trigger: {lines.trigger}</div>
        <div>Conditions: {lines.conditions}</div>
        <div>Actions: {lines.actions}</div>
      </section>
      <div className="sq-muted">
        Created: {localDateTime(rule.createdAt)} · Updated: {localDateTime(rule.updatedAt)}
      </div>
    </Dialog>
  );
}
