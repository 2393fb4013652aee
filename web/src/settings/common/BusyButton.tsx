import { useState } from "react";

/** A button that runs a call, reads `busyLabel` and is disabled until the call settles. */
export function BusyButton({ label, busyLabel, run, primary = false, title }: { label: string; busyLabel: string; run(): Promise<unknown>; primary?: boolean; title?: string }) {
  const [busy, setBusy] = useState(false);
  return (
    <button
      type="button"
      className="settings-button"
      data-primary={primary}
      title={title}
      disabled={busy}
      onClick={() => {
        setBusy(true);
        void run().finally(() => setBusy(false));
      }}
    >
      {busy ? busyLabel : label}
    </button>
  );
}
