import type { Device } from "../../../frame/backend/api";
import { palette, useThemeTokens } from "../../../frame/design";
import { cardStateLabels, cliAuthBadges, type CardState } from "./model";

export const stateColors: Record<CardState, string> = { free: palette.emerald, busy: palette.blue, paused: palette.amber, offline: palette.inkMuted };

export function DeviceStatusPill({ state, preferred }: { state: CardState; preferred: boolean }) {
  const t = useThemeTokens();
  const pill = (text: string, c: string, testId: string) => (
    <span data-testid={testId} style={{ padding: "1px 8px", borderRadius: 999, border: `1px solid ${c}`, color: t.fg, fontSize: 11, fontWeight: 600 }}>
      {text}
    </span>
  );
  return (
    <span style={{ display: "inline-flex", gap: 6 }}>
      {pill(cardStateLabels[state], stateColors[state], "device-state")}
      {preferred && pill("Default", palette.violet, "device-default")}
    </span>
  );
}

export function CliAuthBadge({ tool, ok }: { tool: string; ok: boolean }) {
  const t = useThemeTokens();
  return (
    <span title={`${tool} ${ok ? "logged in" : "needs login"}`} data-testid="cli-auth" style={{ fontSize: 11, fontFamily: palette.mono, color: ok ? t.fg : t.fgMuted, padding: "1px 6px", borderRadius: 6, border: `1px solid ${ok ? palette.emerald : palette.coral}` }}>
      {ok ? "✓" : "×"} {tool}
    </span>
  );
}

export function CliAuthBadges({ status }: { status: Device["cliAuthStatus"] }) {
  const badges = cliAuthBadges(status);
  if (badges.length === 0) return null;
  return (
    <span style={{ display: "inline-flex", gap: 6 }}>
      {badges.map((b) => (
        <CliAuthBadge key={b.tool} tool={b.tool} ok={b.ok} />
      ))}
    </span>
  );
}
