// Small building blocks the usage page's tabs share.
import type { ReactNode } from "react";
import "./costs.css";

export function Stat({ label, value, line, highlight, testId }: { label: string; value: ReactNode; line?: ReactNode; highlight?: boolean; testId?: string }) {
  return (
    <div className="costs-card costs-stat" data-highlight={highlight === true} data-testid={testId}>
      <div className="costs-muted">{label}</div>
      <div className="costs-stat-value">{value}</div>
      {line !== undefined && line !== null && <div className="costs-muted costs-stat-line">{line}</div>}
    </div>
  );
}

export function Rows({ count, height = 36 }: { count: number; height?: number }) {
  return (
    <div aria-busy="true" data-testid="placeholder" className="costs-placeholder">
      {Array.from({ length: count }, (_, i) => (
        <div key={i} className="costs-card" style={{ height }} />
      ))}
    </div>
  );
}
