import type { ReactNode } from "react";
import "./integrations.css";

/** A line that reports an outcome: an alert with a red edge for a failure, a status with a green one otherwise. */
export function Notice({ error, children, onClose }: { error: boolean; children: ReactNode; onClose?: () => void }) {
  return (
    <div role={error ? "alert" : "status"} className="ig-notice">
      <span>{children}</span>
      {onClose && (
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      )}
    </div>
  );
}
