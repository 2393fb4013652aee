import { useState } from "react";
import { api, type Budget, runCall, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Select, Switch, TextField, askToConfirm } from "../../../frame/design";
import { budgetArgs, budgetBar, budgetTitle, budgetTypes, canSaveBudget, emptyBudgetForm, type BudgetForm } from "./costModel";

function BudgetCard({ budget }: { budget: Budget }) {
  const reset = useMutation(api.budgets.reset);
  const remove = useMutation(api.budgets.remove);
  const bar = budgetBar(budget);
  const title = budgetTitle(budget);
  return (
    <div className="costs-card costs-budget" data-testid="budget-card">
      <div className="costs-split">
        <div className="costs-title">
          <strong>{title}</strong>
          {bar.badges.map((b) => (
            <span key={b} className="costs-pill" data-tone={b === "Auto-pause" ? "blue" : bar.tone}>
              {b}
            </span>
          ))}
        </div>
        <div className="costs-tools">
          <Button className="costs-toggle" run={() => runCall(() => reset({ budgetId: budget._id }), { fallback: "Failed to reset the budget" })}>
            Reset
          </Button>
          <Button
            className="costs-toggle"
            onClick={async () => {
              if (await askToConfirm(`Delete the ${title} budget?`))
                void runCall(() => remove({ budgetId: budget._id }), { fallback: "Failed to delete the budget" });
            }}
          >
            Delete
          </Button>
        </div>
      </div>
      <div className="costs-track">
        <div className="costs-fill" data-testid="budget-bar" data-tone={bar.tone} style={{ width: `${bar.width}%` }} />
      </div>
      <div className="costs-spread costs-muted">
        <span>
          ${budget.currentSpend.toFixed(2)} / ${budget.limitUsd.toFixed(2)}
        </span>
        <span>{bar.percent}</span>
      </div>
    </div>
  );
}

export function BudgetManager() {
  const budgets = useQuery(api.budgets.getCurrent, {});
  const agents = useQuery(api.agents.list, {});
  const upsert = useMutation(api.budgets.upsert);
  const seed = useMutation(api.budgets.seed);
  const [open, setOpen] = useState(false);
  const [form, setForm] = useState<BudgetForm>(emptyBudgetForm);
  const { busy: saving, run } = useCall();
  const set = (patch: Partial<BudgetForm>) => setForm((f) => ({ ...f, ...patch }));

  // A failed save keeps the form's values for another try.
  const save = async () => {
    const saved = await run(() => upsert(budgetArgs(form)), { fallback: "Failed to save the budget" });
    if (!saved.ok) return;
    setForm(emptyBudgetForm);
    setOpen(false);
  };

  return (
    <section className="costs-card costs-budgets" aria-label="Budget Management">
      <div className="costs-split">
        <div>
          <h3>Budget Management</h3>
          <div className="costs-muted">Set spending limits and alerts</div>
        </div>
        <Button className="costs-toggle" data-active={!open} onClick={() => setOpen((o) => !o)}>
          {open ? "Cancel" : "+ Add Budget"}
        </Button>
      </div>
      {open && (
        <form
          className="costs-form"
          onSubmit={(e) => {
            e.preventDefault();
            if (canSaveBudget(form) && !saving) void save();
          }}
        >
          <Select
            label="Type"
            value={form.type}
            onChange={(e) => set({ type: e.target.value as BudgetForm["type"] })}
            options={budgetTypes.map((b) => ({ value: b.type, label: b.label }))}
          />
          <TextField
            label="Limit ($)"
            type="number"
            min={0}
            step={0.01}
            placeholder="50.00"
            value={form.limit}
            onChange={(e) => set({ limit: e.target.value })}
          />
          {form.type === "per_agent" && (
            <Select
              label="Agent"
              value={form.agentId}
              onChange={(e) => set({ agentId: e.target.value })}
              options={[
                { value: "", label: "Select an agent..." },
                ...(agents ?? []).map((a) => ({ value: a.agentId, label: `${a.name ?? a.agentId} (${a.agentId})` })),
              ]}
            />
          )}
          {form.type === "per_task" && (
            <TextField label="Task ID" placeholder="Enter task ID..." value={form.taskId} onChange={(e) => set({ taskId: e.target.value })} />
          )}
          <label className="costs-range">
            {`Alert Threshold: ${form.threshold}%`}
            <input type="range" min={0} max={100} value={form.threshold} onChange={(e) => set({ threshold: Number(e.target.value) })} />
            <span className="costs-spread costs-muted">
              <span>0%</span>
              <span>50%</span>
              <span>100%</span>
            </span>
          </label>
          <label className="costs-check">
            <Switch label="Pause agents when exceeded" checked={form.pauseOnExceed} onChange={(on) => set({ pauseOnExceed: on })} />
            Pause agents when exceeded
          </label>
          <div>
            <Button type="submit" className="costs-toggle" data-active disabled={!canSaveBudget(form)} busy={saving}>
              Save Budget
            </Button>
          </div>
        </form>
      )}
      {budgets !== undefined && budgets.length === 0 ? (
        <div className="costs-empty costs-muted">
          No budgets configured yet
          <Button className="costs-toggle" run={() => runCall(() => seed({}), { fallback: "Failed to seed the default budgets" })}>
            Seed Default Budgets
          </Button>
        </div>
      ) : (
        (budgets ?? []).map((b) => <BudgetCard key={b._id} budget={b} />)
      )}
    </section>
  );
}
