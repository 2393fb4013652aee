import { hues } from "../hues";
import { statusDot } from "./model";
import "./agents.css";

/** An agent's status dot: green online, amber busy, grey otherwise; pulsing unless still. */
export function StatusDot({ status, size = 8 }: { status: string | undefined; size?: number }) {
  const dot = statusDot(status);
  return (
    <span
      data-testid="status-dot"
      data-tone={dot.tone}
      className={dot.pulse ? "druvo-pulse" : undefined}
      style={{ display: "inline-block", width: size, height: size, borderRadius: "50%", background: hues[dot.tone], flexShrink: 0 }}
    />
  );
}
