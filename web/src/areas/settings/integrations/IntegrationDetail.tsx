import { api, type Integration, runCall, useMutation } from "../../../frame/backend";
import { Button, relativeAge, Switch } from "../../../frame/design";
import { BitbucketLinking } from "./BitbucketLinking";
import { ConnectSection } from "./ConnectSection";
import { EmailConfigPanel } from "./EmailConfigPanel";
import { StatusMark } from "./IntegrationGrid";
import { activeRuleCount, statusLabel, syncIntervalText, type OAuthBanner as Banner } from "./model";
import { Notice } from "./Notice";
import { OAuthBanner } from "./OAuthBanner";
import { SyncRules } from "./SyncRules";
import { Figure, SyncSuccessRate } from "./SyncSuccessRate";
import type { IntegrationsState } from "./useIntegrations";

interface Props {
  integration: Integration;
  state: IntegrationsState;
  banner: Banner | null;
  onCloseBanner: () => void;
  onBack: () => void;
  /** Back to the grid, keeping the page message. */
  onLeave: () => void;
}

export function IntegrationDetail({ integration: i, state, banner, onCloseBanner, onBack, onLeave }: Props) {
  const toggleAutoSync = useMutation(api.integrations.toggleAutoSync);
  const connected = i.status === "connected";
  const autoSync = i.config?.autoSync === true;
  const disconnect = () => void state.disconnect(i).then((done) => done && onLeave());
  return (
    <section data-testid={`integration-detail-${i.name}`} className="ig-stack">
      <div>
        <Button onClick={onBack}>
          <span aria-hidden="true">← </span>Back to Integrations
        </Button>
      </div>
      <div className="ig-head">
        <span aria-hidden="true" className="ig-big-icon">
          {i.icon}
        </span>
        <div className="ig-flex1">
          <h2 className="ig-title">{i.displayName}</h2>
          <div className="ig-muted">{i.description}</div>
          <div className="ig-row ig-muted ig-gap-6">
            <StatusMark status={i.status} />
            <span>{statusLabel(i.status)}</span>
            {i.lastSync !== undefined && <span>· Last sync {relativeAge(i.lastSync, { addSuffix: true })}</span>}
          </div>
        </div>
        {connected && (
          <>
            <Button kind="primary" busy={state.syncing} busyLabel="Syncing..." onClick={() => void state.syncNow(i)}>
              Sync Now
            </Button>
            <Button kind="danger" className="ig-danger" onClick={disconnect}>
              Disconnect
            </Button>
          </>
        )}
        {i.status === "error" && (
          <Button kind="danger" className="ig-danger" onClick={disconnect}>
            Reset
          </Button>
        )}
      </div>
      {state.message && <Notice error={state.message.error}>{state.message.text}</Notice>}
      <OAuthBanner banner={banner} onClose={onCloseBanner} />
      {connected && i.config?.hasAccessToken && (
        <div className="ig-muted ig-row-10">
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
        <div className="ig-card ig-figures">
          <Figure value={i.itemsCount ?? 0} label="Items Synced" />
          <Figure value={activeRuleCount(i.syncRules)} label="Active Rules" />
          <Figure value={syncIntervalText(i)} label="Sync Interval" />
          <SyncSuccessRate integrationName={i.name} />
        </div>
      )}
      {i.name === "bitbucket" && connected && <BitbucketLinking integration={i} onMessage={state.setMessage} />}
      <section className="ig-card ig-head">
        <div className="ig-flex1">
          <h3 className="ig-heading">Auto-Sync</h3>
          <div className="ig-muted">Automatically sync data every {i.config?.syncInterval ?? 15} minutes</div>
        </div>
        <Switch
          size="small"
          label="Auto-Sync"
          checked={autoSync}
          onChange={() => void runCall(() => toggleAutoSync({ name: i.name, autoSync: !autoSync }), { fallback: "Failed to change auto-sync" })}
        />
      </section>
      <SyncRules integration={i} onMessage={state.setMessage} />
      {i.errorMessage && (
        <section className="ig-card ig-error-card">
          <h3 className="ig-heading">Connection Error</h3>
          <div className="ig-error-text">{i.errorMessage}</div>
        </section>
      )}
    </section>
  );
}
