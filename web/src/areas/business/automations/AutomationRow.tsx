import type { Agent, Automation } from "../../../frame/backend";
import { Button, Switch } from "../../../frame/design";
import { actionText, runParts, triggerText } from "./model";

interface Props {
  automation: Automation;
  agents: readonly Agent[];
  now: number;
  running: boolean;
  onEdit(): void;
  onToggle(): void;
  onRun(): void;
  onDelete(): void;
}

export function AutomationRow({ automation: a, agents, now, running, onEdit, onToggle, onRun, onDelete }: Props) {
  const action = actionText(a.action, agents);
  return (
    <li className="au-card au-row" data-testid="automation" data-enabled={a.enabled}>
      <Switch
        size="small"
        className="au-switch"
        checked={a.enabled}
        label={a.enabled ? "Disable" : "Enable"}
        title={a.enabled ? "Disable" : "Enable"}
        onChange={onToggle}
      />
      <div className="au-row-body">
        <div className="au-line">
          <strong>{a.name}</strong>
          {a.lastRunStatus === "error" && <span className="au-error-tag">Error</span>}
        </div>
        <div className="au-muted" data-testid="automation-rule">
          {triggerText(a.trigger)}
          {action !== "" && ` → ${action}`}
        </div>
        <div className="au-muted au-runs" data-testid="automation-runs">
          {runParts(a, now).map((p) => (
            <span key={p}>{p}</span>
          ))}
        </div>
      </div>
      <div className="au-tools">
        <Button className="au-icon" title="Run now" aria-label="Run now" disabled={running} onClick={onRun}>
          {running ? <span className="au-spinner" aria-label="Running" /> : "▶"}
        </Button>
        <Button className="au-icon" title="Edit" aria-label="Edit" onClick={onEdit}>
          ✎
        </Button>
        <Button className="au-icon" title="Delete" aria-label="Delete" onClick={onDelete}>
          🗑
        </Button>
      </div>
    </li>
  );
}
