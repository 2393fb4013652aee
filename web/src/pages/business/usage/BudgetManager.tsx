import { useState } from "react";
import { api, type Budget } from "../../../frame/backend/api";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import { budgetArgs, budgetBar, budgetTitle, budgetTypes, canSaveBudget, emptyBudgetForm, type BarTone, type BudgetForm } from "./costModel";
import { card, muted, toggle } from "./ui";

const barColor: Record<BarTone, string> = { red: palette.coral, amber: palette.amber, yellow: palette.yellow, green: palette.green };
const field = { display: "grid", gap: 4, fontSize: 12 } as const;
const input = { padding: 6, borderRadius: 6, border: `1px solid ${themeVar("line")}`, background: themeVar("bg"), color: themeVar("fg"), font: "inherit" } as const;

function BudgetCard({ budget }: { budget: Budget }) {
  const reset = useMutation(api.budgets.reset);
  const remove = useMutation(api.budgets.remove);
  const bar = budgetBar(budget);
  const title = budgetTitle(budget);
  const quiet = (p: Promise<unknown>) => void p.catch(() => undefined);
  return (
    <div style={card} data-testid="budget-card">
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "center" }}>
        <div style={{ display: "flex", gap: 6, alignItems: "center" }}>
          <strong>{title}</strong>
          {bar.badges.map((b) => (
            <span key={b} style={{ fontSize: 11, padding: "1px 6px", borderRadius: 8, border: `1px solid ${b === "Auto-pause" ? palette.blue : barColor[bar.tone]}` }}>{b}</span>
          ))}
        </div>
        <div style={{ display: "flex", gap: 6 }}>
          <button type="button" style={toggle(false)} onClick={() => quiet(reset({ budgetId: budget._id }))}>Reset</button>
          <button
            type="button"
            style={toggle(false)}
            onClick={() => {
              if (window.confirm(`Delete the ${title} budget?`)) quiet(remove({ budgetId: budget._id }));
            }}
          >
            Delete
          </button>
        </div>
      </div>
      <div style={{ height: 8, borderRadius: 4, background: themeVar("line"), margin: "8px 0", overflow: "hidden" }}>
        <div data-testid="budget-bar" data-tone={bar.tone} style={{ width: `${bar.width}%`, height: "100%", background: barColor[bar.tone] }} />
      </div>
      <div style={{ display: "flex", justifyContent: "space-between", ...muted }}>
        <span>${budget.currentSpend.toFixed(2)} / ${budget.limitUsd.toFixed(2)}</span>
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
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<BudgetForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    setSaving(true);
    try {
      await upsert(budgetArgs(form));
      setForm(emptyBudgetForm);
      setOpen(false);
    } catch {
      // the form keeps its values for another try
    } finally {
      setSaving(false);
    }
  };

  return (
    <section style={{ ...card, display: "grid", gap: 12 }} aria-label="Budget Management">
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "center" }}>
        <div>
          <h3 style={{ margin: 0, fontSize: 15 }}>Budget Management</h3>
          <div style={muted}>Set spending limits and alerts</div>
        </div>
        <button type="button" style={toggle(!open)} onClick={() => setOpen((o) => !o)}>{open ? "Cancel" : "+ Add Budget"}</button>
      </div>
      {open && (
        <form
          style={{ display: "grid", gap: 10, gridTemplateColumns: "repeat(auto-fit, minmax(180px, 1fr))" }}
          onSubmit={(e) => {
            e.preventDefault();
            if (canSaveBudget(form) && !saving) void save();
          }}
        >
          <label style={field}>Type
            <select aria-label="Type" style={input} value={form.type} onChange={(e) => set({ type: e.target.value as BudgetForm["type"] })}>
              {budgetTypes.map((b) => <option key={b.type} value={b.type}>{b.label}</option>)}
            </select>
          </label>
          <label style={field}>Limit ($)
            <input aria-label="Limit ($)" style={input} type="number" min={0} step={0.01} placeholder="50.00" value={form.limit} onChange={(e) => set({ limit: e.target.value })} />
          </label>
          {form.type === "per_agent" && (
            <label style={field}>Agent
              <select aria-label="Agent" style={input} value={form.agentId} onChange={(e) => set({ agentId: e.target.value })}>
                <option value="">Select an agent...</option>
                {(agents ?? []).map((a) => <option key={a.agentId} value={a.agentId}>{`${a.name ?? a.agentId} (${a.agentId})`}</option>)}
              </select>
            </label>
          )}
          {form.type === "per_task" && (
            <label style={field}>Task ID
              <input aria-label="Task ID" style={input} placeholder="Enter task ID..." value={form.taskId} onChange={(e) => set({ taskId: e.target.value })} />
            </label>
          )}
          <label style={field}>{`Alert Threshold: ${form.threshold}%`}
            <input type="range" min={0} max={100} value={form.threshold} onChange={(e) => set({ threshold: Number(e.target.value) })} />
            <span style={{ display: "flex", justifyContent: "space-between", ...muted }}><span>0%</span><span>50%</span><span>100%</span></span>
          </label>
          <label style={{ ...field, display: "flex", alignItems: "center", gap: 6 }}>
            <input type="checkbox" role="switch" checked={form.pauseOnExceed} onChange={(e) => set({ pauseOnExceed: e.target.checked })} />
            Pause agents when exceeded
          </label>
          <div>
            <button type="submit" style={toggle(true)} disabled={!canSaveBudget(form) || saving}>Save Budget</button>
          </div>
        </form>
      )}
      {budgets !== undefined && budgets.length === 0 ? (
        <div style={{ display: "flex", gap: 12, alignItems: "center", ...muted }}>
          No budgets configured yet
          <button type="button" style={toggle(false)} onClick={() => void seed({}).catch(() => undefined)}>Seed Default Budgets</button>
        </div>
      ) : (
        (budgets ?? []).map((b) => <BudgetCard key={b._id} budget={b} />)
      )}
    </section>
  );
}
