import { useState } from "react";
import { toast } from "sonner";
import { api } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { useMutation } from "../../frame/backend/hooks";

export interface AttachOutputProps {
  taskId: string;
  taskStatus: string;
  assignedTo?: string;
}

/** What the panel shows without any output: the empty state and the form that attaches one by hand. */
export function AttachOutput({ taskId, taskStatus, assignedTo }: AttachOutputProps) {
  const add = useMutation(api.agentLogs.add);
  const [open, setOpen] = useState(false);
  const [text, setText] = useState("");
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    try {
      await add({ agentId: assignedTo || "human", taskId, type: "completion", content: text.trim() });
      toast.success("Output attached");
      setOpen(false);
      setText("");
    } catch (e) {
      toast.error(callMessage(e, "Failed to attach output"));
    } finally {
      setSaving(false);
    }
  };
  return (
    <div className="druvo-dlv-empty" data-testid="deliverable-empty">
      <strong>No deliverables yet</strong>
      <span>{taskStatus === "in_progress" ? "Agent is working..." : "Output will appear here when the agent completes work"}</span>
      {!open ? (
        <button type="button" className="druvo-dlv-button" onClick={() => setOpen(true)}>
          Attach Output
        </button>
      ) : (
        <div className="druvo-dlv-attach" style={{ width: "100%", textAlign: "left" }}>
          <div style={{ display: "flex", alignItems: "center" }}>
            <strong style={{ flex: 1 }}>Attach Output</strong>
            <button type="button" className="druvo-dlv-button" onClick={() => setOpen(false)}>
              Cancel
            </button>
          </div>
          <textarea aria-label="Output" className="druvo-dlv-textarea" rows={8} placeholder="Paste the completion output (supports markdown)..." value={text} onChange={(e) => setText(e.target.value)} />
          <div>
            <button type="button" className="druvo-dlv-button" disabled={saving || text.trim() === ""} onClick={() => void save()}>
              {saving ? "Saving..." : "Save Output"}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
