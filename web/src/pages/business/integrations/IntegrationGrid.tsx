import type { Integration } from "../../../frame/backend/api";
import { palette, PulseDot, relativeAge, StatusDot, themeVar } from "../../../frame/design";
import { connectedCount, statusLabel } from "./model";
import { Button, caption, card, muted } from "./ui";

export const statusColor = (status: string) =>
  status === "connected" ? palette.emerald : status === "syncing" ? palette.amber : status === "error" ? palette.coral : themeVar("fgMuted");

export function StatusMark({ status }: { status: string }) {
  return status === "syncing" ? <PulseDot c={statusColor(status)} /> : <StatusDot c={statusColor(status)} />;
}

function IntegrationCard({ integration: i, onOpen }: { integration: Integration; onOpen: () => void }) {
  const connected = i.status === "connected";
  const rules = i.syncRules ?? [];
  return (
    <button
      type="button"
      data-testid={`integration-card-${i.name}`}
      onClick={onOpen}
      style={{ ...card, textAlign: "left", cursor: "pointer", display: "flex", flexDirection: "column", gap: 6, color: themeVar("fg"), font: "inherit" }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
        <StatusMark status={i.status} />
        <span aria-hidden="true" style={{ fontSize: 16, width: 20, textAlign: "center" }}>
          {i.icon}
        </span>
        <span style={{ fontWeight: 700, fontSize: 14, color: i.status === "disconnected" ? themeVar("fgMuted") : themeVar("fg") }}>{i.displayName}</span>
        <span style={{ ...caption, marginLeft: "auto" }}>{statusLabel(i.status)}</span>
        {connected && i.config?.hasAccessToken && <span style={caption}>OAuth</span>}
      </div>
      <div style={muted}>{i.description}</div>
      {connected ? (
        <div style={{ display: "flex", alignItems: "center", gap: 8, ...muted }}>
          <span>{i.itemsCount ?? 0} items</span>
          {i.lastSync !== undefined && <span>Synced {relativeAge(i.lastSync, { addSuffix: true })}</span>}
          <span style={{ marginLeft: "auto", display: "inline-flex", gap: 3, alignItems: "center" }} aria-label={`${rules.length} sync rules`}>
            {rules.slice(0, 3).map((r) => (
              <span key={r.id} style={{ width: 7, height: 7, borderRadius: "50%", border: `1px solid ${palette.emerald}`, background: r.enabled ? palette.emerald : "transparent" }} />
            ))}
            {rules.length > 3 && <span>+{rules.length - 3}</span>}
          </span>
        </div>
      ) : i.status === "disconnected" ? (
        <div style={{ ...muted, color: palette.blue }}>Click to connect →</div>
      ) : null}
    </button>
  );
}

export function IntegrationGrid({ list, onOpen }: { list: readonly Integration[]; onOpen: (i: Integration) => void }) {
  return (
    <section style={{ display: "flex", flexDirection: "column", gap: 12 }}>
      <div style={{ display: "flex", alignItems: "baseline", gap: 12 }}>
        <h2 style={{ margin: 0, fontSize: 20, fontWeight: 800 }}>Integrations</h2>
        <span style={muted}>
          {connectedCount(list)} of {list.length} connected
        </span>
        {/* Adding an integration of another kind is not offered yet. */}
        <Button style={{ marginLeft: "auto" }}>+ Add Integration</Button>
      </div>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(260px, 1fr))", gap: 12 }}>
        {list.map((i) => (
          <IntegrationCard key={i._id} integration={i} onOpen={() => onOpen(i)} />
        ))}
      </div>
    </section>
  );
}
