import { useEffect, useState } from "react";
import { api, useMutation, useQuery, runCall } from "../../../frame/backend";
import { Button, TextArea } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { pulseRef } from "../activity/pulseStep";
import { planChoice } from "./logModel";
import "../activity/agents.css";
import "./run.css";

type Busy = "none" | "approve" | "edit" | "reject";

/** The plan an agent wrote before implementing: read, edit, approve or reject it with feedback. */
export function PlanApprovalCard({ taskId, fallbackPlan = null }: { taskId: string; fallbackPlan?: string | null }) {
  const approvals = useQuery(api.approvals.listByTask, { taskId }) ?? [];
  const respond = useMutation(api.approvals.respond);
  const choice = planChoice(approvals, fallbackPlan);
  const pending = choice?.pending;

  const [editing, setEditing] = useState(false);
  const [rejectOpen, setRejectOpen] = useState(false);
  const [busy, setBusy] = useState<Busy>("none");
  const [collapsed, setCollapsed] = useState(false);
  const [buffer, setBuffer] = useState(pending?.content ?? "");
  const [feedback, setFeedback] = useState("");

  useEffect(() => {
    if (pending?.content) setBuffer(pending.content);
  }, [pending?._id, pending?.content]);

  if (!choice) return null;
  const text = choice.text;

  const approve = async (fromEditor: boolean) => {
    if (!pending) return;
    const edited = fromEditor && buffer !== (pending.content ?? "");
    setBusy(fromEditor ? "edit" : "approve");
    const result = await runCall(
      () => respond(edited ? { id: pending._id, status: "approved", responseNote: buffer } : { id: pending._id, status: "approved" }),
      {
        fallback: "Failed to approve plan",
        success: edited ? "Plan edited and approved — execution resuming" : "Plan approved — execution resuming",
      },
    );
    if (result.ok) setEditing(false);
    setBusy("none");
  };

  const rejectPlan = async () => {
    if (!pending || feedback.trim() === "") return;
    setBusy("reject");
    const result = await runCall(() => respond({ id: pending._id, status: "rejected", responseNote: feedback }), {
      fallback: "Failed to reject plan",
      success: "Plan rejected — agent will retry with your feedback",
    });
    if (result.ok) {
      setRejectOpen(false);
      setFeedback("");
    }
    setBusy("none");
  };

  const acting = busy !== "none";
  return (
    <section data-testid="plan-approval-card" data-pending={pending ? "true" : "false"} className="run-card run-plan-card">
      <header className="run-card-head">
        <span aria-hidden>📋</span>
        <strong>{pending ? "Plan ready for review" : "Plan"}</strong>
        <span className="run-narrow-hide run-plan-chars">{text.length.toLocaleString()} chars</span>
        <span data-testid="plan-state" ref={pending ? pulseRef : undefined} className={pending ? "run-plan-state act-pulse" : "run-plan-state"}>
          {pending ? "Awaiting your approval" : (choice.lastDecided?.status ?? "from run")}
        </span>
        <Button className="run-plan-collapse" onClick={() => setCollapsed((c) => !c)}>
          {collapsed ? "Expand plan" : "Collapse"}
        </Button>
      </header>
      {!collapsed && (
        <div className="run-plan-body">
          {editing && pending ? (
            <div>
              <div className="run-plan-edit-head">
                <span aria-hidden="true">Edit plan (Markdown)</span>
                <span className="run-plan-edit-count">{buffer.length.toLocaleString()} chars</span>
              </div>
              <TextArea
                label="Edit plan (Markdown)"
                hideLabel
                className="run-input run-plan-editor"
                value={buffer}
                onChange={(e) => setBuffer(e.target.value)}
                spellCheck={false}
                placeholder="Edit the plan…"
              />
              <p className="run-plan-note">Your edits become the plan the agent executes. Reorder steps, add specifics, remove anything you don't want done.</p>
            </div>
          ) : (
            <div data-testid="plan-text" className="run-plan-text">
              <MarkdownOutput content={text} />
            </div>
          )}
        </div>
      )}
      {pending && rejectOpen && (
        <div data-testid="plan-reject-panel" className="run-plan-body">
          <TextArea
            label="What should the agent do differently?"
            fieldClassName="run-plan-reject"
            className="run-input run-plan-feedback"
            value={feedback}
            onChange={(e) => setFeedback(e.target.value)}
            placeholder="e.g. Focus only on the auth path. Don't touch the billing code. Skip the migration step."
          />
          <div className="run-plan-reject-buttons">
            <Button
              className="run-button"
              onClick={() => {
                setRejectOpen(false);
                setFeedback("");
              }}
            >
              Cancel
            </Button>
            <Button className="run-button" data-hue="red" disabled={busy === "reject" || feedback.trim() === ""} onClick={() => void rejectPlan()}>
              {busy === "reject" ? "Sending…" : "Reject with feedback"}
            </Button>
          </div>
        </div>
      )}
      {pending && !collapsed && (
        <footer className="run-plan-foot">
          <span className="run-plan-foot-note">
            {editing ? "Editing — Approve to run the edited plan." : "Read the full plan above, then approve to start implement (Grok) or reject to replan."}
          </span>
          {!rejectOpen && (
            <Button className="run-button" data-hue="red" disabled={acting} onClick={() => setRejectOpen(true)}>
              🙅 Reject & rewrite
            </Button>
          )}
          {editing ? (
            <>
              <Button
                className="run-button"
                disabled={acting}
                onClick={() => {
                  setEditing(false);
                  setBuffer(pending.content ?? text);
                }}
              >
                Discard edits
              </Button>
              <Button className="run-button" data-hue="green" disabled={acting} onClick={() => void approve(true)}>
                {busy === "edit" ? "Approving…" : "✨ Approve edited plan"}
              </Button>
            </>
          ) : (
            <>
              <Button className="run-button" disabled={acting} onClick={() => setEditing(true)}>
                📝 Edit plan
              </Button>
              <Button className="run-button" data-hue="green" disabled={acting} onClick={() => void approve(false)}>
                {busy === "approve" ? "Approving…" : "✅ Approve & run implement"}
              </Button>
            </>
          )}
        </footer>
      )}
    </section>
  );
}
