import { useState } from "react";
import { api, runCall, useMutation, useQuery } from "../../../frame/backend";
import { Button, List, Loading } from "../../../frame/design";
import { AccountHealthRow } from "./AccountHealthRow";
import { CampaignForm } from "./CampaignForm";
import { CampaignRow } from "./CampaignRow";
import { GrowthTosGate } from "./GrowthTosGate";
import { failedCall } from "./model";
import "./campaigns.css";

// Campaigns of the growth agent: create them behind the terms gate, move
// them between active and paused, queue research, approve waiting actions
// from the feed, the organisation-wide kill switch, and each account's
// karma and age for the warm-up floor.
export default function GrowthCampaignsPanel() {
  const campaigns = useQuery(api.growthCampaigns.listCampaigns, {});
  const stats = useQuery(api.growthCampaigns.listCampaignStats, {});
  const tos = useQuery(api.growthCampaigns.getGrowthTos, {});
  const killSwitch = useQuery(api.growthGuardrails.getKillSwitch, {});
  const accounts = useQuery(api.growthGuardrails.listAccountHealth, {});
  const setKillSwitch = useMutation(api.growthGuardrails.setKillSwitch);
  const [formOpen, setFormOpen] = useState(false);
  const [feedOf, setFeedOf] = useState<string | null>(null);
  const on = killSwitch?.on === true;

  return (
    <div data-testid="page-campaigns" className="campaigns-page">
      <header className="campaigns-head">
        <div>
          <h1>Growth Campaigns</h1>
          <p className="campaigns-muted">Autonomous multi-account research, posting &amp; replies — guardrailed.</p>
        </div>
        <div className="campaigns-buttons">
          <Button
            className="campaigns-button campaigns-kill"
            aria-pressed={on}
            title="Instantly pause ALL campaigns"
            onClick={() => void runCall(() => setKillSwitch({ on: !on }), failedCall)}
          >
            {on ? "⏸ All campaigns paused — Resume" : "⏹ Kill-switch (pause all)"}
          </Button>
          <Button kind="primary" className="campaigns-primary" onClick={() => setFormOpen((o) => !o)}>
            {formOpen ? "Cancel" : "+ New campaign"}
          </Button>
        </div>
      </header>
      {on && (
        <div className="campaigns-banner" role="alert">
          🛑 Global kill-switch is ON — no campaign will post or reply until you resume.
        </div>
      )}

      {formOpen && tos !== undefined && (tos.acknowledged ? <CampaignForm onCreated={() => setFormOpen(false)} /> : <GrowthTosGate />)}

      {campaigns === undefined ? (
        <Loading className="campaigns-muted" />
      ) : campaigns.length === 0 ? (
        !formOpen && <p className="campaigns-muted">No campaigns yet. Create one to start autonomous growth research.</p>
      ) : (
        <List gap="s">
          {campaigns.map((c) => (
            <CampaignRow
              key={c._id}
              campaign={c}
              stats={stats?.find((s) => s.campaignId === c._id)}
              feedOpen={feedOf === c._id}
              onFeed={() => setFeedOf((f) => (f === c._id ? null : c._id))}
            />
          ))}
        </List>
      )}

      {accounts && accounts.length > 0 && (
        <section className="campaigns-card" aria-label="Account health">
          <h2>Account health</h2>
          <p className="campaigns-muted">
            Record each account&apos;s real karma + age — posting is blocked on Reddit/LinkedIn/X until these meet the per-platform floor (Reddit ≥50 karma /
            ≥30d).
          </p>
          <List gap="s">
            {accounts.map((a) => (
              <AccountHealthRow key={a.accountId} account={a} />
            ))}
          </List>
        </section>
      )}
    </div>
  );
}
