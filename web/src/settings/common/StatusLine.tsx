import type { StatusMessage } from "./settingsFrame";

// The page's one line for the outcome of saves and tests; it stays until closed or replaced.
export function StatusLine({ message, onClose }: { message: StatusMessage; onClose(): void }) {
  return (
    <div className="settings-status" role={message.type === "error" ? "alert" : "status"} data-type={message.type}>
      <span>{message.text}</span>
      <button type="button" aria-label="Dismiss message" onClick={onClose}>
        ×
      </button>
    </div>
  );
}
