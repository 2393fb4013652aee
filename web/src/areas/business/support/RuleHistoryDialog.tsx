import type { SupportRule } from "../../../frame/backend";
import { Dialog } from "../../../frame/design";
import { historyLines, localDateTime } from "./rulesModel";

/** One rule's counters and configuration. */
export function RuleHistoryDialog({ rule, onClose }: { rule: SupportRule; onClose: () => void }) {
  const lines = historyLines(rule);
  return (
    <Dialog title="Rule History" onClose={onClose} width={620} testId="rule-history" className="support-dialog">
      <div className="support-section">
        <strong>{rule.name}</strong>
        {rule.description && <span className="support-muted">{rule.description}</span>}
      </div>
      <div className="support-counters support-counters-2">
        <div className="support-card support-counter">
          <span>Total Triggers</span>
          <strong>{rule.triggerCount ?? 0}</strong>
        </div>
        <div className="support-card support-counter">
          <span>Last Triggered</span>
          <strong className="support-small">{localDateTime(rule.lastTriggeredAt)}</strong>
        </div>
      </div>
      <section className="support-section support-config">
        <h3>Configuration</h3>
        <div>Trigger: {lines.trigger}</div>
        <div>Conditions: {lines.conditions}</div>
        <div>Actions: {lines.actions}</div>
      </section>
      <div className="support-muted">
        Created: {localDateTime(rule.createdAt)} · Updated: {localDateTime(rule.updatedAt)}
      </div>
    </Dialog>
  );
}
