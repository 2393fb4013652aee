import type { Device } from "../../../frame/backend";
import { cardStateLabels, cliAuthBadges, type CardState } from "./model";

/** A computer's state, the colour by its data-state (devices.css), and whether it is the default. */
export function DeviceStatusPill({ state, preferred }: { state: CardState; preferred: boolean }) {
  return (
    <span className="dv-pills">
      <span data-testid="device-state" className="dv-pill" data-state={state}>
        {cardStateLabels[state]}
      </span>
      {preferred && (
        <span data-testid="device-default" className="dv-pill" data-default>
          Default
        </span>
      )}
    </span>
  );
}

export function CliAuthBadge({ tool, ok }: { tool: string; ok: boolean }) {
  return (
    <span title={`${tool} ${ok ? "logged in" : "needs login"}`} data-testid="cli-auth" className="dv-auth" data-ok={ok}>
      {ok ? "✓" : "×"} {tool}
    </span>
  );
}

export function CliAuthBadges({ status }: { status: Device["cliAuthStatus"] }) {
  const badges = cliAuthBadges(status);
  if (badges.length === 0) return null;
  return (
    <span className="dv-pills">
      {badges.map((b) => (
        <CliAuthBadge key={b.tool} tool={b.tool} ok={b.ok} />
      ))}
    </span>
  );
}
