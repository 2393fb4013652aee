import { useEffect, useState } from "react";
import { toast } from "sonner";
import { api } from "../../frame/backend/api";
import { useMutation, useQuery } from "../../frame/backend/hooks";
import { MarkdownOutput, palette, useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import { callMessage } from "../../frame/backend/callMessage";
import { planChoice } from "./logModel";
import "../agents/agents.css";
import "./run.css";

type Busy = "none" | "approve" | "edit" | "reject";

/** The plan an agent wrote before implementing: read, edit, approve or reject it with feedback. */
export function PlanApprovalCard({ taskId, fallbackPlan = null }: { taskId: string; fallbackPlan?: string | null }) {
  const t = useThemeTokens();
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
    try {
      await respond(edited ? { id: pending._id, status: "approved", responseNote: buffer } : { id: pending._id, status: "approved" });
      toast.success(edited ? "Plan edited and approved — execution resuming" : "Plan approved — execution resuming");
      setEditing(false);
    } catch (e) {
      toast.error(callMessage(e, "Failed to approve plan"));
    } finally {
      setBusy("none");
    }
  };

  const rejectPlan = async () => {
    if (!pending || feedback.trim() === "") return;
    setBusy("reject");
    try {
      await respond({ id: pending._id, status: "rejected", responseNote: feedback });
      toast.success("Plan rejected — agent will retry with your feedback");
      setRejectOpen(false);
      setFeedback("");
    } catch (e) {
      toast.error(callMessage(e, "Failed to reject plan"));
    } finally {
      setBusy("none");
    }
  };

  const accent = pending ? hues.amber : t.line;
  const acting = busy !== "none";
  return (
    <section data-testid="plan-approval-card" data-pending={pending ? "true" : "false"} style={{ border: `1px solid ${accent}`, background: pending ? tint(hues.amber, 8) : t.bgSoft, borderRadius: 10, padding: 12, margin: "10px 0" }}>
      <header style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13 }}>
        <span aria-hidden>📋</span>
        <strong>{pending ? "Plan ready for review" : "Plan"}</strong>
        <span className="druvo-narrow-hide" style={{ color: t.fgMuted, fontSize: 11 }}>
          {text.length.toLocaleString()} chars
        </span>
        <span data-testid="plan-state" className={pending ? "druvo-pulse" : undefined} style={{ marginLeft: "auto", fontSize: 11, color: pending ? hues.amber : t.fgSoft }}>
          {pending ? "Awaiting your approval" : (choice.lastDecided?.status ?? "from run")}
        </span>
        <button type="button" onClick={() => setCollapsed((c) => !c)} style={linkStyle(t.fgSoft)}>
          {collapsed ? "Expand plan" : "Collapse"}
        </button>
      </header>
      {!collapsed && (
        <div style={{ marginTop: 8 }}>
          {editing && pending ? (
            <div>
              <div style={{ display: "flex", fontSize: 11, color: t.fgSoft, marginBottom: 4 }}>
                <label htmlFor={`plan-edit-${taskId}`}>Edit plan (Markdown)</label>
                <span style={{ marginLeft: "auto" }}>{buffer.length.toLocaleString()} chars</span>
              </div>
              <textarea
                id={`plan-edit-${taskId}`}
                value={buffer}
                onChange={(e) => setBuffer(e.target.value)}
                spellCheck={false}
                placeholder="Edit the plan…"
                style={{ width: "100%", boxSizing: "border-box", minHeight: 360, maxHeight: "70vh", fontFamily: palette.mono, fontSize: 12, background: t.bg, color: t.fg, border: `1px solid ${t.line}`, borderRadius: 6, padding: 8 }}
              />
              <p style={{ fontSize: 11, color: t.fgSoft, margin: "4px 0 0" }}>Your edits become the plan the agent executes. Reorder steps, add specifics, remove anything you don't want done.</p>
            </div>
          ) : (
            <div data-testid="plan-text" style={{ maxHeight: "min(70vh, 640px)", overflowY: "auto" }}>
              <MarkdownOutput content={text} />
            </div>
          )}
        </div>
      )}
      {pending && rejectOpen && (
        <div data-testid="plan-reject-panel" style={{ marginTop: 8 }}>
          <label htmlFor={`plan-reject-${taskId}`} style={{ fontSize: 12 }}>
            What should the agent do differently?
          </label>
          <textarea
            id={`plan-reject-${taskId}`}
            value={feedback}
            onChange={(e) => setFeedback(e.target.value)}
            placeholder="e.g. Focus only on the auth path. Don't touch the billing code. Skip the migration step."
            style={{ width: "100%", boxSizing: "border-box", minHeight: 70, marginTop: 4, background: t.bg, color: t.fg, border: `1px solid ${t.line}`, borderRadius: 6, padding: 6 }}
          />
          <div style={{ display: "flex", gap: 6, justifyContent: "flex-end", marginTop: 4 }}>
            <button type="button" onClick={() => { setRejectOpen(false); setFeedback(""); }} style={buttonStyle(t.line, t.fg)}>
              Cancel
            </button>
            <button type="button" disabled={busy === "reject" || feedback.trim() === ""} onClick={() => void rejectPlan()} style={buttonStyle(hues.red, hues.red)}>
              {busy === "reject" ? "Sending…" : "Reject with feedback"}
            </button>
          </div>
        </div>
      )}
      {pending && !collapsed && (
        <footer style={{ display: "flex", alignItems: "center", gap: 6, flexWrap: "wrap", marginTop: 10 }}>
          <span style={{ fontSize: 11, color: t.fgSoft, flex: 1, minWidth: 160 }}>
            {editing ? "Editing — Approve to run the edited plan." : "Read the full plan above, then approve to start implement (Grok) or reject to replan."}
          </span>
          {!rejectOpen && (
            <button type="button" disabled={acting} onClick={() => setRejectOpen(true)} style={buttonStyle(hues.red, hues.red)}>
              🙅 Reject & rewrite
            </button>
          )}
          {editing ? (
            <>
              <button type="button" disabled={acting} onClick={() => { setEditing(false); setBuffer(pending.content ?? text); }} style={buttonStyle(t.line, t.fg)}>
                Discard edits
              </button>
              <button type="button" disabled={acting} onClick={() => void approve(true)} style={buttonStyle(hues.green, hues.green)}>
                {busy === "edit" ? "Approving…" : "✨ Approve edited plan"}
              </button>
            </>
          ) : (
            <>
              <button type="button" disabled={acting} onClick={() => setEditing(true)} style={buttonStyle(t.line, t.fg)}>
                📝 Edit plan
              </button>
              <button type="button" disabled={acting} onClick={() => void approve(false)} style={buttonStyle(hues.green, hues.green)}>
                {busy === "approve" ? "Approving…" : "✅ Approve & run implement"}
              </button>
            </>
          )}
        </footer>
      )}
    </section>
  );
}

export function buttonStyle(border: string, color: string) {
  return { fontSize: 12, padding: "4px 10px", borderRadius: 6, border: `1px solid ${border}`, background: "transparent", color, cursor: "pointer" } as const;
}

function linkStyle(color: string) {
  return { fontSize: 11, background: "transparent", border: "none", color, cursor: "pointer", textDecoration: "underline" } as const;
}
