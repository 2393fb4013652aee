import { useState } from "react";
import { toast } from "sonner";
import { api } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { campaignPayload, canCreate, growthPlatforms, newCampaignForm, toggled, type CampaignFormState } from "./model";

export function CampaignForm({ onCreated }: { onCreated(): void }) {
  const accounts = useQuery(api.publishingAccounts.list, {});
  const create = useMutation(api.growthCampaigns.createCampaign);
  const [form, setForm] = useState<CampaignFormState>(newCampaignForm);
  const [busy, setBusy] = useState(false);
  const set = (patch: Partial<CampaignFormState>) => setForm((f) => ({ ...f, ...patch }));

  async function submit() {
    setBusy(true);
    try {
      await create(campaignPayload(form));
      onCreated();
    } catch (e) {
      toast.error(`Failed: ${callMessage(e)}`);
    } finally {
      setBusy(false);
    }
  }

  return (
    <form
      className="gc-card gc-form"
      aria-label="New campaign"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
    >
      <label className="gc-field">
        <span>Campaign name</span>
        <input value={form.name} placeholder="Promote Druvo to SaaS founders" onChange={(e) => set({ name: e.target.value })} />
      </label>
      <label className="gc-field">
        <span>Objective (what you&apos;re promoting + value prop)</span>
        <textarea rows={2} value={form.objective} placeholder="Druvo is a multi-agent command center; help SaaS founders automate ops…" onChange={(e) => set({ objective: e.target.value })} />
      </label>
      <div className="gc-field" role="group" aria-label="Platforms">
        <span>Platforms</span>
        <div className="gc-toggles">
          {growthPlatforms.map((p) => (
            <button key={p} type="button" className="gc-toggle" aria-pressed={form.platforms.includes(p)} onClick={() => set({ platforms: toggled(form.platforms, p) })}>
              {p}
            </button>
          ))}
        </div>
      </div>
      <label className="gc-field">
        <span>Targets (comma-separated: r/SaaS, r/startups, medium:ai)</span>
        <input value={form.targets} placeholder="r/SaaS, r/startups, r/Entrepreneur" onChange={(e) => set({ targets: e.target.value })} />
      </label>
      <div className="gc-field" role="group" aria-label="Accounts">
        <span>Accounts (personas to act from)</span>
        {accounts && accounts.length === 0 ? (
          <p className="gc-muted">No publishing accounts yet — add them in Settings → AI Browse first (research works without accounts).</p>
        ) : (
          <div className="gc-toggles">
            {(accounts ?? []).map((a) => (
              <button key={a._id} type="button" className="gc-toggle" aria-pressed={form.accountIds.includes(a._id)} onClick={() => set({ accountIds: toggled(form.accountIds, a._id) })}>
                {a.label} · {a.platform ?? "custom"}
              </button>
            ))}
          </div>
        )}
      </div>
      <div className="gc-row">
        <label className="gc-field">
          <span>Budget cap ($/mo)</span>
          <input type="number" min={0} value={form.budget} onChange={(e) => set({ budget: e.target.value })} />
        </label>
        <label className="gc-field">
          <span>
            Slack progress channel <span className="gc-muted">(optional — live card)</span>
          </span>
          <input value={form.slackChannel} placeholder="C0123ABCD" onChange={(e) => set({ slackChannel: e.target.value })} />
        </label>
      </div>
      <p className="gc-muted">First action per account always needs your approval. Guardrails enforce pacing + karma/age + this cap. A Slack channel posts a live progress card.</p>
      <button type="submit" className="gc-primary" disabled={busy || !canCreate(form)}>
        {busy ? "Creating…" : "Create campaign (starts as draft)"}
      </button>
    </form>
  );
}
