import { useState } from "react";
import { api, type LinkChannel, type LinkCode, useMutation, useQuery, runCall } from "../../../frame/backend";
import { Button, Empty, List, askToConfirm } from "../../../frame/design";
import { channelLinkHints, identityLabel, linkedChannels, verifiedIdentities } from "./linkModel";

// The signed-in user's linked chat accounts, and a single-use code to link
// another from inside its chat service.

export function ConnectedChannelsPanel() {
  const identities = useQuery(api.users.getMyIdentities, {});
  const startLink = useMutation(api.users.startLinkFlow);
  const unlink = useMutation(api.users.unlinkIdentity);
  const [generating, setGenerating] = useState<LinkChannel | null>(null);
  const [held, setHeld] = useState<(LinkCode & { channel: LinkChannel }) | null>(null);
  const verified = verifiedIdentities(identities);
  const linked = linkedChannels(identities);

  const generate = async (channel: LinkChannel) => {
    setGenerating(channel);
    const started = await runCall(() => startLink({ channel }), { fallback: "Could not generate code" });
    if (started.ok) setHeld({ channel, code: started.value.code, expiresAt: started.value.expiresAt });
    setGenerating(null);
  };

  const remove = async (identityId: string, label: string) => {
    if (!(await askToConfirm(`Unlink ${label}? You can re-link any time.`))) return;
    await runCall(() => unlink({ identityId }), { fallback: "Could not unlink", success: `${label} unlinked.` });
  };

  const hint = held ? channelLinkHints.find((h) => h.channel === held.channel)! : null;

  return (
    <section className="settings-section" aria-labelledby="connected-channels-heading">
      <h2 id="connected-channels-heading">Connected Channels</h2>
      <p className="settings-lead">
        Link your Slack, Telegram, WhatsApp, and Microsoft Teams accounts so the agents recognize you across surfaces — task creation, approvals, and the
        question loop work from anywhere you're signed in.
      </p>
      <List gap="s" className="channels-identities" aria-label="Linked accounts">
        {verified.map((identity) => {
          const { mark, label } = identityLabel(identity.channel);
          return (
            <li key={identity._id} className="channels-card">
              <span className="channels-mark" aria-hidden="true">
                {mark}
              </span>
              <div className="channels-card-text">
                <span className="settings-row">
                  <strong>{label}</strong>
                  {identity.preferred && (
                    <span className="settings-badge" data-tone="good">
                      primary
                    </span>
                  )}
                </span>
                <code className="channels-mono">{identity.displayName || identity.externalId}</code>
              </div>
              <Button aria-label={`Unlink ${label}`} onClick={() => void remove(identity._id, label)}>
                Unlink
              </Button>
            </li>
          );
        })}
      </List>
      {identities !== undefined && verified.length === 0 && <Empty>No channels linked yet. Pick one below to get started.</Empty>}
      <h3>Link a new channel</h3>
      <div className="channels-link-grid">
        {channelLinkHints.map((h) => {
          const isLinked = linked.has(h.channel);
          const busy = generating === h.channel;
          return (
            <button
              key={h.channel}
              type="button"
              className="channels-link-button"
              disabled={busy || isLinked}
              aria-busy={busy}
              onClick={() => void generate(h.channel)}
            >
              <span className="channels-mark" aria-hidden="true">
                {h.mark}
              </span>
              <span>
                <strong>{h.label}</strong>
                <small>{isLinked ? "Already linked" : "Tap to generate a 6-digit code"}</small>
              </span>
              {busy && <span className="channels-spinner" aria-hidden="true" />}
            </button>
          );
        })}
      </div>
      {held && hint && (
        <div className="channels-code" role="group" aria-label="Link code">
          <div className="settings-row settings-spread">
            <span className="settings-label">Your link code · {hint.label}</span>
            <Button aria-label="Close" onClick={() => setHeld(null)}>
              ×
            </Button>
          </div>
          <code className="channels-code-value">{held.code}</code>
          <p>{hint.instruction}</p>
          <p className="settings-muted">Expires {new Date(held.expiresAt).toLocaleString()} · single-use · code is unique to your account</p>
        </div>
      )}
    </section>
  );
}
