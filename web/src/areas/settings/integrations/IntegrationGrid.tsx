import type { Integration } from "../../../frame/backend";
import { accentVar, Button, PulseDot, relativeAge, StatusDot, themeVar, dataTone } from "../../../frame/design";
import { connectedCount, statusLabel } from "./model";
import "./integrations.css";

export const statusColor = (status: string) =>
  status === "connected" ? accentVar("emerald") : status === "syncing" ? accentVar("amber") : status === "error" ? accentVar("coral") : themeVar("fgMuted");

export function StatusMark({ status }: { status: string }) {
  return status === "syncing" ? <PulseDot style={dataTone(statusColor(status))} /> : <StatusDot style={dataTone(statusColor(status))} />;
}

function IntegrationCard({ integration: i, onOpen }: { integration: Integration; onOpen: () => void }) {
  const connected = i.status === "connected";
  const rules = i.syncRules ?? [];
  return (
    <button type="button" data-testid={`integration-card-${i.name}`} onClick={onOpen} className="ig-card ig-tile">
      <div className="ig-row">
        <StatusMark status={i.status} />
        <span aria-hidden="true" className="ig-icon">
          {i.icon}
        </span>
        <span className="ig-name" data-status={i.status}>
          {i.displayName}
        </span>
        <span className="ig-caption ig-push">{statusLabel(i.status)}</span>
        {connected && i.config?.hasAccessToken && <span className="ig-caption">OAuth</span>}
      </div>
      <div className="ig-muted">{i.description}</div>
      {connected ? (
        <div className="ig-row ig-muted">
          <span>{i.itemsCount ?? 0} items</span>
          {i.lastSync !== undefined && <span>Synced {relativeAge(i.lastSync, { addSuffix: true })}</span>}
          <span className="ig-rules" aria-label={`${rules.length} sync rules`}>
            {rules.slice(0, 3).map((r) => (
              <span key={r.id} className="ig-rule-dot" data-on={r.enabled} />
            ))}
            {rules.length > 3 && <span>+{rules.length - 3}</span>}
          </span>
        </div>
      ) : i.status === "disconnected" ? (
        <div className="ig-muted ig-connect">Click to connect →</div>
      ) : null}
    </button>
  );
}

export function IntegrationGrid({ list, onOpen }: { list: readonly Integration[]; onOpen: (i: Integration) => void }) {
  return (
    <section className="ig-stack">
      <div className="ig-row ig-baseline">
        <h2 className="ig-title">Integrations</h2>
        <span className="ig-muted">
          {connectedCount(list)} of {list.length} connected
        </span>
        {/* Adding an integration of another kind is not offered yet. */}
        <Button className="ig-push">+ Add Integration</Button>
      </div>
      <div className="ig-grid">
        {list.map((i) => (
          <IntegrationCard key={i._id} integration={i} onOpen={() => onOpen(i)} />
        ))}
      </div>
    </section>
  );
}
