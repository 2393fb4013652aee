import { format } from "date-fns";
import { lazy, Suspense, type ReactNode } from "react";
import type { Agent, Task } from "../../../frame/backend/api";
import { MarkdownOutput, palette, relativeAge, useThemeTokens } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav/pageNav";
import { Button } from "../projects/ui";
import { DiffView } from "./DiffView";
import { kindStyle, prettyJson, priorityStyle, requesterDisplayName, respondedViaBadge, showsPriority, statusStyle } from "./model";
import { PlanStepSelector } from "./PlanStepSelector";
import { composeStepNote } from "./planSteps";
import { planStepsOf, type ApprovalDecisions } from "./useApprovalDecisions";
import { WaitingTimer } from "./WaitingTimer";

const CodeView = lazy(() => import("./CodeView"));

const when = (ms: number) => format(ms, "MMM d, yyyy 'at' h:mm a");

export function Pill({ children, c, solid = false, pulse = false }: { children: ReactNode; c: string; solid?: boolean; pulse?: boolean }) {
  const t = useThemeTokens();
  return (
    <span className={pulse ? "approval-pulse" : undefined} style={{ fontSize: 11, fontWeight: 600, padding: "1px 8px", borderRadius: 999, border: `1px solid ${c}`, background: solid ? c : "transparent", color: solid ? palette.cream : t.fg, whiteSpace: "nowrap" }}>
      {children}
    </span>
  );
}

/** One request in full: who asks, what it contains, and the decisions it can take. */
export function ApprovalDetail({ decisions, agents, tasks }: { decisions: ApprovalDecisions; agents: readonly Agent[]; tasks: readonly Task[] }) {
  const t = useThemeTokens();
  const nav = usePageNav();
  const { sel, patch, close, busy, decide, saveEdits } = decisions;
  const a = sel.approval!;
  const kind = kindStyle(a.type);
  const status = statusStyle(a.status);
  const pending = a.status === "pending";
  const taskTitle = a.taskId ? tasks.find((x) => x._id === a.taskId)?.title : undefined;
  const requester = requesterDisplayName(a.requestedBy, agents);
  const via = respondedViaBadge(a);
  const steps = planStepsOf(a);
  const isPlan = a.type === "plan";
  const stepPlan = isPlan && steps.length > 0;
  const selectedCount = steps.filter((s) => sel.steps.has(s.step)).length;
  const codeHeight = sel.fullscreen ? 600 : 400;

  const withSteps = (selected: Set<number>) => {
    const note = composeStepNote(steps, selected, sel.note);
    patch({ note, steps: selected });
    return note;
  };

  const content = () => {
    if (!a.content) return null;
    const ct = a.contentType;
    let body: ReactNode;
    if (isPlan && (!ct || ct === "markdown")) {
      body = stepPlan && pending ? <PlanStepSelector steps={steps} selected={sel.steps} onChange={(next) => patch({ steps: next })} /> : <MarkdownOutput content={a.content} />;
    } else if (ct === "diff") {
      body = <DiffView content={a.content} />;
    } else if (ct === "code" || ct === "json") {
      body = (
        <Suspense fallback={<pre style={{ margin: 0 }}>{a.content}</pre>}>
          <CodeView code={ct === "json" ? prettyJson(a.content) : a.content} language={ct === "json" ? "json" : "typescript"} maxHeight={codeHeight} />
        </Suspense>
      );
    } else if (!ct || ct === "markdown") {
      body = <MarkdownOutput content={a.content} />;
    } else {
      body = (
        <pre data-testid="plain-content" style={{ margin: 0, whiteSpace: "pre-wrap", maxHeight: codeHeight, overflow: "auto", padding: 8, borderRadius: 8, border: `1px solid ${t.line}`, fontFamily: palette.mono, fontSize: 12 }}>
          {a.content}
        </pre>
      );
    }
    return (
      <section>
        <h3 style={{ fontSize: 13, margin: "0 0 6px" }}>{isPlan ? "Proposed Plan" : "Details"}</h3>
        {body}
      </section>
    );
  };

  const field = { font: "inherit", fontSize: 13, padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bg, color: t.fg, width: "100%", boxSizing: "border-box" } as const;
  const hint = (k: string) => (busy ? null : <kbd aria-hidden="true" style={{ fontSize: 10, marginLeft: 4, opacity: 0.7 }}>{k}</kbd>);

  return (
    <div
      data-testid="approval-detail"
      role={sel.fullscreen ? "dialog" : undefined}
      aria-label={sel.fullscreen ? a.title : undefined}
      style={
        sel.fullscreen
          ? { position: "fixed", inset: 0, zIndex: 50, background: t.bg, padding: 24, overflow: "auto", display: "grid", gap: 12, alignContent: "start" }
          : { flex: "2 1 420px", minWidth: 0, border: `1px solid ${t.line}`, borderRadius: 12, padding: 14, background: t.bgSoft, display: "grid", gap: 12, alignContent: "start" }
      }
    >
      <header style={{ display: "flex", gap: 10, alignItems: "flex-start" }}>
        <span aria-hidden="true" style={{ fontSize: 22 }}>
          {kind.icon}
        </span>
        <div style={{ flex: 1, minWidth: 0, display: "grid", gap: 4 }}>
          {taskTitle && <div style={{ fontSize: 12, color: t.fgMuted }}>Task: {taskTitle}</div>}
          <h2 style={{ margin: 0, fontSize: 17 }}>{a.title}</h2>
          {a.description && <div style={{ fontSize: 13, color: t.fgSoft }}>{a.description}</div>}
          <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
            <Pill c={kind.color}>{kind.label}</Pill>
            <Pill c={status.color}>
              {status.icon} {status.label}
            </Pill>
            {showsPriority(a.priority) && <Pill c={priorityStyle(a.priority).color} solid={priorityStyle(a.priority).solid}>{priorityStyle(a.priority).label}</Pill>}
            {a.estimatedCostUsd !== undefined && <Pill c={palette.emerald}>${a.estimatedCostUsd.toFixed(4)} est.</Pill>}
            {(a.retryCount ?? 0) > 0 && <Pill c={palette.amber}>Retry #{a.retryCount}</Pill>}
          </div>
        </div>
        <Button kind="quiet" title={sel.fullscreen ? "Exit fullscreen (Esc)" : "Fullscreen review (F)"} label={sel.fullscreen ? "Exit fullscreen" : "Fullscreen"} onClick={() => patch({ fullscreen: !sel.fullscreen })}>
          {sel.fullscreen ? "⤡" : "⤢"}
        </Button>
        <Button kind="quiet" label="Close" title="Close" onClick={close}>
          ✕
        </Button>
      </header>

      <div style={{ display: "flex", gap: 10, alignItems: "center" }}>
        <span aria-hidden="true" style={{ width: 28, height: 28, borderRadius: "50%", display: "grid", placeItems: "center", background: t.bg, border: `1px solid ${t.line}`, fontWeight: 700 }}>
          {requester.charAt(0).toUpperCase()}
        </span>
        <div style={{ fontSize: 13 }}>
          <div style={{ fontWeight: 600 }}>{requester}</div>
          {a.createdAt !== undefined && <div style={{ color: t.fgMuted, fontSize: 12 }}>Requested {when(a.createdAt)}</div>}
        </div>
      </div>
      {pending && a.createdAt !== undefined && <WaitingTimer name={requester} createdAt={a.createdAt} />}
      {pending && a.expiresAt !== undefined && (
        <div style={{ fontSize: 13, color: t.fgSoft }}>
          ⏰ Expires {relativeAge(a.expiresAt, { addSuffix: true })}
        </div>
      )}

      {sel.editing ? (
        <section>
          <div style={{ display: "flex", alignItems: "center", marginBottom: 6 }}>
            <h3 style={{ fontSize: 13, margin: 0, flex: 1 }}>Editing Content</h3>
            <Button kind="quiet" onClick={() => patch({ editing: false })}>
              Cancel Edit
            </Button>
          </div>
          <textarea
            aria-label="Edited content"
            spellCheck={false}
            value={sel.editedText}
            onChange={(e) => patch({ editedText: e.target.value })}
            style={{ ...field, fontFamily: palette.mono, fontSize: 12, height: sel.fullscreen ? "60vh" : 400, resize: "vertical" }}
          />
        </section>
      ) : (
        content()
      )}

      {a.metadata && Object.keys(a.metadata).length > 0 && (
        <section>
          <h3 style={{ fontSize: 13, margin: "0 0 6px" }}>Additional Info</h3>
          <pre style={{ margin: 0, fontFamily: palette.mono, fontSize: 12, whiteSpace: "pre-wrap" }}>{JSON.stringify(a.metadata, null, 2)}</pre>
        </section>
      )}

      {!pending && (
        <section data-testid="decision" style={{ fontSize: 13, display: "grid", gap: 4, borderTop: `1px solid ${t.line}`, paddingTop: 8 }}>
          <div style={{ display: "flex", gap: 6, alignItems: "center", flexWrap: "wrap" }}>
            <strong>
              {status.icon} {status.label}
            </strong>
            <span>by {a.respondedBy ? requesterDisplayName(a.respondedBy, agents) : "unknown"}</span>
            {via && (
              <Pill c={t.line}>
                {via.icon} {via.label}
              </Pill>
            )}
          </div>
          {a.responseNote && <div style={{ whiteSpace: "pre-wrap" }}>{a.responseNote}</div>}
          {a.respondedAt !== undefined && <div style={{ color: t.fgMuted, fontSize: 12 }}>{when(a.respondedAt)}</div>}
        </section>
      )}

      {pending && (
        <footer style={{ display: "grid", gap: 8, borderTop: `1px solid ${t.line}`, paddingTop: 10 }}>
          {isPlan && a.taskId && (
            <div style={{ fontSize: 13 }}>
              Task:{" "}
              <button type="button" onClick={() => nav.openTask(a.taskId!)} style={{ font: "inherit", background: "none", border: "none", color: palette.blue, textDecoration: "underline", cursor: "pointer", padding: 0 }}>
                {taskTitle ?? a.taskId}
              </button>
            </div>
          )}
          {sel.feedback ? (
            <>
              <textarea
                aria-label="Feedback"
                autoFocus
                rows={4}
                placeholder="Describe the changes you want the agent to make to this plan..."
                value={sel.note}
                onChange={(e) => patch({ note: e.target.value })}
                style={{ ...field, resize: "vertical" }}
              />
              <div style={{ display: "flex", gap: 6 }}>
                <Button kind="primary" disabled={sel.note.trim() === "" || busy} onClick={() => void decide("changes_requested", stepPlan ? withSteps(sel.steps) : sel.note)}>
                  {busy ? "Processing..." : "Send Feedback"}
                </Button>
                <Button onClick={() => patch({ feedback: false, note: "" })}>Cancel</Button>
              </div>
            </>
          ) : (
            <input aria-label="Note" placeholder="Add a note (optional)..." value={sel.note} onChange={(e) => patch({ note: e.target.value })} style={field} />
          )}
          {sel.editing ? (
            <div style={{ display: "flex", gap: 6 }}>
              <Button kind="primary" disabled={sel.editedText.trim() === "" || busy} onClick={() => void saveEdits()}>
                {busy ? "Processing..." : "Save & Approve"}
              </Button>
              <Button onClick={() => patch({ editing: false })}>Cancel</Button>
            </div>
          ) : stepPlan ? (
            <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
              <Button kind="primary" disabled={busy || selectedCount === 0} onClick={() => void decide("approved", withSteps(sel.steps))}>
                {busy ? "Processing..." : `Approve Selected (${selectedCount}/${steps.length})`}
              </Button>
              <Button disabled={busy} title="Keyboard shortcut: A" onClick={() => void decide("approved", withSteps(new Set(steps.map((s) => s.step))))}>
                Approve All{hint("A")}
              </Button>
              <Button disabled={busy} onClick={() => patch({ feedback: true })}>
                Keep Planning
              </Button>
              <Button disabled={busy} title="Keyboard shortcut: R" onClick={() => void decide("rejected", sel.note)}>
                Reject{hint("R")}
              </Button>
            </div>
          ) : (
            <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
              <Button kind="primary" disabled={busy} title="Keyboard shortcut: A" onClick={() => void decide("approved", sel.note)}>
                {busy ? "Processing..." : "Approve"}
                {hint("A")}
              </Button>
              {!isPlan && (
                <Button disabled={busy} title="Keyboard shortcut: E" onClick={() => patch({ editing: true, editedText: a.content ?? "" })}>
                  Edit<kbd aria-hidden="true" style={{ fontSize: 10, marginLeft: 4, opacity: 0.7 }}>E</kbd>
                </Button>
              )}
              {isPlan ? (
                <Button disabled={busy} onClick={() => patch({ feedback: true })}>
                  Suggest Changes
                </Button>
              ) : (
                <Button disabled={busy} onClick={() => void decide("changes_requested", sel.note)}>
                  Changes
                </Button>
              )}
              <Button disabled={busy} title="Keyboard shortcut: R" onClick={() => void decide("rejected", sel.note)}>
                Reject{hint("R")}
              </Button>
            </div>
          )}
        </footer>
      )}
    </div>
  );
}
