import type { ReactNode } from "react";
import { Button } from "./Button";
import "../controls.css";

/** What shows while a record loads: a polite status, "Loading…" unless told. */
export function Loading({ label = "Loading…", className }: { label?: string; className?: string }) {
  return (
    <p className={className ? `druvo-loading ${className}` : "druvo-loading"} role="status" aria-busy="true">
      {label}
    </p>
  );
}

/** The sentence of a list or table with nothing in it. */
export function Empty({ children, className }: { children: ReactNode; className?: string }) {
  return <p className={className ? `druvo-empty ${className}` : "druvo-empty"}>{children}</p>;
}

/** A load or call that failed: its message, and a retry when one is offered. */
export function ErrorState({ message, onRetry, retryLabel = "Try again" }: { message: ReactNode; onRetry?: () => void; retryLabel?: string }) {
  return (
    <div className="druvo-error-state" role="alert">
      <span>{message}</span>
      {onRetry && <Button onClick={onRetry}>{retryLabel}</Button>}
    </div>
  );
}

export interface StatusLineMessage {
  type: "success" | "error" | "info";
  text: string;
}

/** One line for the outcome of saves and tests; it stays until closed or replaced. */
export function StatusLine({ message, onClose }: { message: StatusLineMessage; onClose(): void }) {
  return (
    <div className="druvo-status" role={message.type === "error" ? "alert" : "status"} data-type={message.type}>
      <span>{message.text}</span>
      <button type="button" aria-label="Dismiss message" onClick={onClose}>
        ×
      </button>
    </div>
  );
}
