import type { SupportRule } from "../../../frame/backend";
import { Dialog } from "../../../frame/design";
import { historyLines, localDateTime } from "./rulesModel";

/** One rule's counters and configuration. */
export function RuleHistoryDialog({ rule, onClose }: { rule: SupportRule; onClose: () => void }) {
  const lines = historyLines(rule);
  return (
    <Dialog title="Rule History" onClose={onClose} width={620} testId="rule-history" className="sq-dialog">
      <div className="sq-section">
        <strong>{rule.name}</strong>
        {rule.description && <span className="sq-muted">{rule.description}</span>}
      </div>
      <div className="sq-counters sq-counters-2">
        <div className="sq-card sq-counter">
          <span>Total Triggers</span>
          <strong>{rule.triggerCount ?? 0}</strong>
        </div>
        <div className="sq-card sq-counter">
          <span>Last Triggered</span>
          <strong className="sq-small">{localDateTime(rule.lastTriggeredAt)}</strong>
        </div>
      </div>
      <section className="sq-section sq-config">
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
