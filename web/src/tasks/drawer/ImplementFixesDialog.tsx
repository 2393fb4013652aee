import { useState } from "react";
import { Modal } from "../create/Modal";
import { useInputStyle } from "../create/controls";
import { findingsPreview } from "./model";

export interface ImplementFixesDialogProps {
  assignee: string | undefined;
  findings: string;
  instructions: string;
  onInstructions: (text: string) => void;
  /** Answers whether the call succeeded (the dialog then closes). */
  onStart: (customInstructions: string | undefined) => Promise<boolean>;
  onClose: () => void;
}

/** Re-runs the agent with the review findings; the whole findings text is sent, never the preview. */
export function ImplementFixesDialog({ assignee, findings, instructions, onInstructions, onStart, onClose }: ImplementFixesDialogProps) {
  const input = useInputStyle();
  const [busy, setBusy] = useState(false);
  const start = async (custom: string | undefined) => {
    setBusy(true);
    const ok = await onStart(custom);
    setBusy(false);
    if (ok) onClose();
  };
  return (
    <Modal label="Implement Fixes" maxWidth="40rem" onClose={onClose}>
      <h2 style={{ margin: "0 0 6px", fontSize: 17 }}>Implement Fixes</h2>
      <p className="druvo-hint" style={{ marginTop: 0 }}>Re-run {assignee ?? "vudezu"} with review findings as context.</p>
      <div className="druvo-editor-label">Findings Preview</div>
      <pre data-testid="findings-preview" className="druvo-editor-pre" style={{ maxHeight: 240 }}>
        {findingsPreview(findings)}
      </pre>
      <label>
        <div className="druvo-editor-label" style={{ marginTop: 10 }}>
          Custom Instructions <span style={{ fontWeight: 400, opacity: 0.7 }}>(optional)</span>
        </div>
        <textarea rows={3} style={input} value={instructions} placeholder="e.g., Focus on the auth bug first, skip the styling issues..." onChange={(e) => onInstructions(e.target.value)} />
      </label>
      <div style={{ display: "flex", gap: 8, justifyContent: "flex-end", marginTop: 12 }}>
        <button type="button" className="druvo-drawer-button" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="druvo-drawer-button" disabled={busy} onClick={() => void start(undefined)}>
          Quick Start
        </button>
        <button type="button" className="druvo-drawer-primary" disabled={busy} onClick={() => void start(instructions.trim() === "" ? undefined : instructions)}>
          Start
        </button>
      </div>
    </Modal>
  );
}
