import { useState } from "react";
import { api, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, TextArea, TextField } from "../../../frame/design";
import { campaignPayload, canCreate, failedCall, growthPlatforms, newCampaignForm, toggled, type CampaignFormState } from "./model";

export function CampaignForm({ onCreated }: { onCreated(): void }) {
  const accounts = useQuery(api.publishingAccounts.list, {});
  const create = useMutation(api.growthCampaigns.createCampaign);
  const [form, setForm] = useState<CampaignFormState>(newCampaignForm);
  const { busy, run } = useCall();
  const set = (patch: Partial<CampaignFormState>) => setForm((f) => ({ ...f, ...patch }));

  async function submit() {
    const created = await run(() => create(campaignPayload(form)), failedCall);
    if (created.ok) onCreated();
  }

  return (
    <form
      className="campaigns-card campaigns-form"
      aria-label="New campaign"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
    >
      <TextField
        fieldClassName="campaigns-field"
        label="Campaign name"
        value={form.name}
        placeholder="Promote Druvo to SaaS founders"
        onChange={(e) => set({ name: e.target.value })}
      />
      <TextArea
        fieldClassName="campaigns-field"
        label="Objective (what you're promoting + value prop)"
        rows={2}
        value={form.objective}
        placeholder="Druvo is a multi-agent command center; help SaaS founders automate ops…"
        onChange={(e) => set({ objective: e.target.value })}
      />
      <div className="campaigns-field" role="group" aria-label="Platforms">
        <span>Platforms</span>
        <div className="campaigns-toggles">
          {growthPlatforms.map((p) => (
            <Button
              key={p}
              className="campaigns-toggle"
              aria-pressed={form.platforms.includes(p)}
              onClick={() => set({ platforms: toggled(form.platforms, p) })}
            >
              {p}
            </Button>
          ))}
        </div>
      </div>
      <TextField
        fieldClassName="campaigns-field"
        label="Targets (comma-separated: r/SaaS, r/startups, medium:ai)"
        value={form.targets}
        placeholder="r/SaaS, r/startups, r/Entrepreneur"
        onChange={(e) => set({ targets: e.target.value })}
      />
      <div className="campaigns-field" role="group" aria-label="Accounts">
        <span>Accounts (personas to act from)</span>
        {accounts && accounts.length === 0 ? (
          <p className="campaigns-muted">No publishing accounts yet — add them in Settings → AI Browse first (research works without accounts).</p>
        ) : (
          <div className="campaigns-toggles">
            {(accounts ?? []).map((a) => (
              <Button
                key={a._id}
                className="campaigns-toggle"
                aria-pressed={form.accountIds.includes(a._id)}
                onClick={() => set({ accountIds: toggled(form.accountIds, a._id) })}
              >
                {a.label} · {a.platform ?? "custom"}
              </Button>
            ))}
          </div>
        )}
      </div>
      <div className="campaigns-row">
        <TextField
          fieldClassName="campaigns-field"
          label="Budget cap ($/mo)"
          type="number"
          min={0}
          value={form.budget}
          onChange={(e) => set({ budget: e.target.value })}
        />
        <TextField
          fieldClassName="campaigns-field"
          label="Slack progress channel (optional — live card)"
          value={form.slackChannel}
          placeholder="C0123ABCD"
          onChange={(e) => set({ slackChannel: e.target.value })}
        />
      </div>
      <p className="campaigns-muted">
        First action per account always needs your approval. Guardrails enforce pacing + karma/age + this cap. A Slack channel posts a live progress card.
      </p>
      <Button kind="primary" type="submit" className="campaigns-primary" disabled={!canCreate(form)} busy={busy} busyLabel="Creating…">
        Create campaign (starts as draft)
      </Button>
    </form>
  );
}
