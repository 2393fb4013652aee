import { statusDot } from "./model";
import { pulseRef } from "./pulseStep";
import "./agents.css";

/** An agent's status dot: green online, amber busy, grey otherwise; pulsing unless still. */
export function AgentStatusDot({ status, size = 8 }: { status: string | undefined; size?: number }) {
  const dot = statusDot(status);
  return (
    <span
      data-testid="status-dot"
      data-tone={dot.tone}
      data-hue={dot.tone}
      ref={dot.pulse ? pulseRef : undefined}
      className={dot.pulse ? "act-status-dot act-pulse" : "act-status-dot"}
      style={size === 8 ? undefined : { width: size, height: size }}
    />
  );
}
