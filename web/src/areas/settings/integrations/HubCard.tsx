import { Button, MonoLabel, Sticker } from "../../../frame/design";
import { categoryLabel, type IntegrationCard } from "./hubModel";
import { IntegrationLogo } from "./IntegrationLogo";

// One card of the hub: logo, name, connection, actions; the description on hover.

export interface HubCardProps {
  card: IntegrationCard;
  connected: boolean;
  nickname?: string;
  /** A long-tail toggle runs: this card's reads "Saving…", the others wait. */
  busyToolkit: string | null;
  onConnect(): void;
  onDisconnect(): void;
  onManage(): void;
}

export function HubCard({ card, connected, nickname, busyToolkit, onConnect, onDisconnect, onManage }: HubCardProps) {
  const longTail = card.source === "long-tail";
  const verbs = longTail ? "· via Composio" : card.toolCount ? `· ${card.toolCount} verbs` : "";
  return (
    <article className="hub-card" data-testid={`hub-card-${card.source}-${card.id}`} aria-label={card.name}>
      <div className="hub-card-head">
        <IntegrationLogo domain={card.domain} name={card.name} />
        <div className="hub-card-title">
          <strong>{card.name}</strong>
          {connected &&
            (nickname ? (
              <span className="settings-muted">
                <span aria-hidden="true">👥</span> {nickname}
              </span>
            ) : (
              <Sticker tone="green" rotate={0} size={10}>
                ● Connected
              </Sticker>
            ))}
        </div>
        <div className="hub-card-actions">
          {longTail ? (
            <Button disabled={busyToolkit !== null} onClick={connected ? onDisconnect : onConnect}>
              {busyToolkit === card.id ? "Saving…" : connected ? "Disconnect" : "Connect"}
            </Button>
          ) : connected ? (
            <>
              <Button onClick={onDisconnect}>Disconnect</Button>
              <Button onClick={onManage}>Manage</Button>
            </>
          ) : (
            <Button kind="primary" onClick={onConnect}>
              Connect
            </Button>
          )}
        </div>
      </div>
      <div className="hub-card-overlay">
        <p>{card.description}</p>
        <MonoLabel>
          {categoryLabel(card.category)} {verbs}
        </MonoLabel>
      </div>
    </article>
  );
}
