import { useState } from "react";
import { Button, Dialog, TextArea } from "../../../frame/design";
import { findingsPreview } from "./model";
import "../editors/editors.css";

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
  const [busy, setBusy] = useState(false);
  const start = async (custom: string | undefined) => {
    setBusy(true);
    const ok = await onStart(custom);
    setBusy(false);
    if (ok) onClose();
  };
  return (
    <Dialog title="Implement Fixes" bare width={640} className="drawer-fixes-dialog" backdropClassName="drawer-fixes-backdrop" onClose={onClose}>
      <h2 className="drawer-fixes-title">Implement Fixes</h2>
      <p className="tc-hint drawer-fixes-lead">Re-run {assignee ?? "vudezu"} with review findings as context.</p>
      <div className="editor-label">Findings Preview</div>
      <pre data-testid="findings-preview" className="editor-pre drawer-fixes-findings">
        {findingsPreview(findings)}
      </pre>
      <div className="editor-label drawer-fixes-custom" aria-hidden="true">
        Custom Instructions <span className="drawer-fixes-optional">(optional)</span>
      </div>
      <TextArea
        label="Custom Instructions (optional)"
        hideLabel
        rows={3}
        className="editor-input"
        value={instructions}
        placeholder="e.g., Focus on the auth bug first, skip the styling issues..."
        onChange={(e) => onInstructions(e.target.value)}
      />
      <div className="drawer-fixes-buttons">
        <Button className="drawer-button" onClick={onClose}>
          Cancel
        </Button>
        <Button className="drawer-button" disabled={busy} onClick={() => void start(undefined)}>
          Quick Start
        </Button>
        <Button className="drawer-primary" disabled={busy} onClick={() => void start(instructions.trim() === "" ? undefined : instructions)}>
          Start
        </Button>
      </div>
    </Dialog>
  );
}
