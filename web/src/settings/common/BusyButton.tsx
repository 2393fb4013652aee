import { useState } from "react";

/** A button that runs a call, reads `busyLabel` and is disabled until the call settles. */
export function BusyButton({ label, busyLabel, run, primary = false }: { label: string; busyLabel: string; run(): Promise<unknown>; primary?: boolean }) {
  const [busy, setBusy] = useState(false);
  return (
    <button
      type="button"
      className="settings-button"
      data-primary={primary}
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
