import { api, type Integration } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { palette, relativeAge, themeVar } from "../../../frame/design";
import { BitbucketLinking } from "./BitbucketLinking";
import { ConnectSection } from "./ConnectSection";
import { EmailConfigPanel } from "./EmailConfigPanel";
import { StatusMark } from "./IntegrationGrid";
import { activeRuleCount, statusLabel, syncIntervalText, type OAuthBanner as Banner } from "./model";
import { OAuthBanner } from "./OAuthBanner";
import { SyncRules } from "./SyncRules";
import { SyncSuccessRate } from "./SyncSuccessRate";
import type { IntegrationsState } from "./useIntegrations";
import { Button, caption, card, heading, muted, Notice, Switch } from "./ui";

interface Props {
  integration: Integration;
  state: IntegrationsState;
  banner: Banner | null;
  onCloseBanner: () => void;
  onBack: () => void;
  /** Back to the grid, keeping the page message. */
  onLeave: () => void;
}

function Figure({ value, label }: { value: string | number; label: string }) {
  return (
    <div>
      <div style={{ fontFamily: palette.sans, fontSize: 20, fontWeight: 800 }}>{value}</div>
      <div style={caption}>{label}</div>
    </div>
  );
}

export function IntegrationDetail({ integration: i, state, banner, onCloseBanner, onBack, onLeave }: Props) {
  const toggleAutoSync = useMutation(api.integrations.toggleAutoSync);
  const connected = i.status === "connected";
  const autoSync = i.config?.autoSync === true;
  return (
    <section data-testid={`integration-detail-${i.name}`} style={{ display: "flex", flexDirection: "column", gap: 12 }}>
      <div>
        <Button onClick={onBack}>
          <span aria-hidden="true">← </span>Back to Integrations
        </Button>
      </div>
      <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
        <span aria-hidden="true" style={{ fontSize: 24 }}>
          {i.icon}
        </span>
        <div style={{ flex: 1 }}>
          <h2 style={{ margin: 0, fontSize: 20, fontWeight: 800 }}>{i.displayName}</h2>
          <div style={muted}>{i.description}</div>
          <div style={{ display: "flex", alignItems: "center", gap: 6, ...muted }}>
            <StatusMark status={i.status} />
            <span>{statusLabel(i.status)}</span>
            {i.lastSync !== undefined && <span>· Last sync {relativeAge(i.lastSync, { addSuffix: true })}</span>}
          </div>
        </div>
        {connected && (
          <>
            <Button variant="primary" disabled={state.syncing} onClick={() => void state.syncNow(i)}>
              {state.syncing ? "Syncing..." : "Sync Now"}
            </Button>
            <Button variant="danger" onClick={() => void state.disconnect(i).then((done) => done && onLeave())}>
              Disconnect
            </Button>
          </>
        )}
        {i.status === "error" && (
          <Button variant="danger" onClick={() => void state.disconnect(i).then((done) => done && onLeave())}>
            Reset
          </Button>
        )}
      </div>
      {state.message && <Notice error={state.message.error}>{state.message.text}</Notice>}
      <OAuthBanner banner={banner} onClose={onCloseBanner} />
      {connected && i.config?.hasAccessToken && (
        <div style={{ ...muted, display: "flex", gap: 10 }}>
          <span>Connected via OAuth</span>
          {i.config.linearTeamName && <span>Team: {i.config.linearTeamName}</span>}
        </div>
      )}
      {i.name === "email" ? (
        <EmailConfigPanel />
      ) : (
        (i.status === "disconnected" || i.status === "error") && (
          <ConnectSection
            integration={i}
            connecting={state.connecting}
            onConnectKey={(key) => state.connectWithKey(i, key)}
            onConnectOAuth={() => void state.connectWithOAuth(i)}
          />
        )
      )}
      {connected && (
        <div style={{ ...card, display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 10 }}>
          <Figure value={i.itemsCount ?? 0} label="Items Synced" />
          <Figure value={activeRuleCount(i.syncRules)} label="Active Rules" />
          <Figure value={syncIntervalText(i)} label="Sync Interval" />
          <SyncSuccessRate integrationName={i.name} />
        </div>
      )}
      {i.name === "bitbucket" && connected && <BitbucketLinking integration={i} onMessage={state.setMessage} />}
      <section style={{ ...card, display: "flex", alignItems: "center", gap: 10 }}>
        <div style={{ flex: 1 }}>
          <h3 style={heading}>Auto-Sync</h3>
          <div style={muted}>Automatically sync data every {i.config?.syncInterval ?? 15} minutes</div>
        </div>
        <Switch label="Auto-Sync" checked={autoSync} onChange={() => void toggleAutoSync({ name: i.name, autoSync: !autoSync }).catch(() => undefined)} />
      </section>
      <SyncRules integration={i} onMessage={state.setMessage} />
      {i.errorMessage && (
        <section style={{ ...card, borderColor: palette.coral }}>
          <h3 style={{ ...heading, color: palette.coral }}>Connection Error</h3>
          <div style={{ fontSize: 13, color: themeVar("fg") }}>{i.errorMessage}</div>
        </section>
      )}
    </section>
  );
}
