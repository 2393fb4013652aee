import { useState } from "react";
import { toast } from "sonner";
import { api, type Approval, type ApprovalResponse, useMutation, useCall } from "../../../frame/backend";
import { decidedText, processingText, withTimeout, type Decision } from "./model";
import { parsePlanSteps, type PlanStep } from "./planSteps";

export interface InboxSelection {
  approval: Approval | null;
  note: string;
  editing: boolean;
  editedText: string;
  feedback: boolean;
  fullscreen: boolean;
  steps: Set<number>;
}

// The failure goes to the page's own toast, in place of the "Processing…" one.
const ACTION_FAILED = { fallback: "Something went wrong", quiet: true, shown: (message: string) => `Action failed: ${message}` };

const cleared: InboxSelection = { approval: null, note: "", editing: false, editedText: "", feedback: false, fullscreen: false, steps: new Set() };

/** The plan's steps when the request is a plan with content, else none. */
export function planStepsOf(a: Approval | null): PlanStep[] {
  return a && a.type === "plan" && a.content ? parsePlanSteps(a.content) : [];
}

/** The inbox's selection, its modes and the decisions sent for it. */
export function useApprovalDecisions() {
  const respond = useMutation(api.approvals.respond);
  const editAndApprove = useMutation(api.approvals.editAndApprove);
  const [sel, setSel] = useState<InboxSelection>(cleared);
  const { busy, run } = useCall();
  const patch = (fields: Partial<InboxSelection>) => setSel((s) => ({ ...s, ...fields }));

  const select = (a: Approval) => {
    const steps = planStepsOf(a);
    setSel({ ...cleared, approval: { ...a }, steps: new Set(steps.map((s) => s.step)) });
  };
  const close = () => setSel(cleared);

  /** Sends the decision with `note` as it stands now; a success or "Already handled" resets the page, a failure keeps everything. */
  const decide = async (status: Decision, note: string) => {
    const approval = sel.approval;
    if (!approval) {
      toast.error("No approval selected");
      return;
    }
    if (busy) return;
    const id = toast.loading(processingText(status));
    const sent = await run(() => withTimeout(respond({ id: approval._id, status, ...(note !== "" ? { responseNote: note } : {}) })), ACTION_FAILED);
    if (!sent.ok) return void toast.error(sent.message, { id });
    if ((sent.value as ApprovalResponse | null)?.alreadyHandled) toast.info("Already handled", { id });
    else toast.success(decidedText[status], { id });
    close();
  };

  const saveEdits = async () => {
    const approval = sel.approval;
    const edited = sel.editedText.trim();
    if (!approval || edited === "" || busy) return;
    const id = toast.loading("Saving edits & approving...");
    const saved = await run(
      () => withTimeout(editAndApprove({ id: approval._id, editedContent: edited, responseNote: sel.note || "Approved with edits" })),
      ACTION_FAILED,
    );
    if (!saved.ok) return void toast.error(saved.message, { id });
    toast.success("Approved with edits!", { id });
    close();
  };

  return { sel, patch, select, close, busy, decide, saveEdits };
}

export type ApprovalDecisions = ReturnType<typeof useApprovalDecisions>;
