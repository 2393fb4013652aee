import { useState } from "react";
import { api, useMutation, useCall } from "../../../frame/backend";
import { Button, TextArea } from "../../../frame/design";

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
  const { run, busy: saving } = useCall();
  const save = async () => {
    const attached = await run(() => add({ agentId: assignedTo || "human", taskId, type: "completion", content: text.trim() }), {
      fallback: "Failed to attach output",
      success: "Output attached",
    });
    if (!attached.ok) return;
    setOpen(false);
    setText("");
  };
  return (
    <div className="dlv-empty" data-testid="deliverable-empty">
      <strong>No deliverables yet</strong>
      <span>{taskStatus === "in_progress" ? "Agent is working..." : "Output will appear here when the agent completes work"}</span>
      {!open ? (
        <Button className="dlv-button" onClick={() => setOpen(true)}>
          Attach Output
        </Button>
      ) : (
        <div className="dlv-attach dlv-attach-form">
          <div className="dlv-row">
            <strong className="dlv-grow">Attach Output</strong>
            <Button className="dlv-button" onClick={() => setOpen(false)}>
              Cancel
            </Button>
          </div>
          <TextArea
            label="Output"
            hideLabel
            className="dlv-textarea"
            rows={8}
            placeholder="Paste the completion output (supports markdown)..."
            value={text}
            onChange={(e) => setText(e.target.value)}
          />
          <div>
            <Button className="dlv-button" disabled={saving || text.trim() === ""} onClick={() => void save()}>
              {saving ? "Saving..." : "Save Output"}
            </Button>
          </div>
        </div>
      )}
    </div>
  );
}
