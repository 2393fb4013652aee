import { format } from "date-fns";
import { lazy, Suspense, type CSSProperties, type ReactNode } from "react";
import type { Agent, Task } from "../../../frame/backend";
import { accentVar, Button, Dialog, relativeAge, TextArea, TextField, textOnAccent, themeVar } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { usePageNav } from "../../../frame/nav";
import { DiffView } from "./DiffView";
import { kindStyle, prettyJson, priorityStyle, requesterDisplayName, respondedViaBadge, showsPriority, statusStyle } from "./model";
import { PlanStepSelector } from "./PlanStepSelector";
import { composeStepNote } from "./planSteps";
import { planStepsOf, type ApprovalDecisions } from "./useApprovalDecisions";
import { WaitingTimer } from "./WaitingTimer";

const CodeView = lazy(() => import("./CodeView"));

const when = (ms: number) => format(ms, "MMM d, yyyy 'at' h:mm a");

/** A rimmed label in a tone of the model (a CSS colour); solid fills it. */
export function Pill({ children, c, solid = false, pulse = false }: { children: ReactNode; c: string; solid?: boolean; pulse?: boolean }) {
  return (
    <span
      className={pulse ? "ap-pill approval-pulse" : "ap-pill"}
      data-solid={solid}
      style={{ "--ap-tone": c, "--ap-on-tone": textOnAccent(c) } as CSSProperties}
    >
      {children}
    </span>
  );
}

/** One request in full: who asks, what it contains, and the decisions it can take. */
export function ApprovalDetail({ decisions, agents, tasks }: { decisions: ApprovalDecisions; agents: readonly Agent[]; tasks: readonly Task[] }) {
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
      body =
        stepPlan && pending ? (
          <PlanStepSelector steps={steps} selected={sel.steps} onChange={(next) => patch({ steps: next })} />
        ) : (
          <MarkdownOutput content={a.content} />
        );
    } else if (ct === "diff") {
      body = <DiffView content={a.content} />;
    } else if (ct === "code" || ct === "json") {
      body = (
        <Suspense fallback={<pre className="ap-code-fallback">{a.content}</pre>}>
          <CodeView code={ct === "json" ? prettyJson(a.content) : a.content} language={ct === "json" ? "json" : "typescript"} maxHeight={codeHeight} />
        </Suspense>
      );
    } else if (!ct || ct === "markdown") {
      body = <MarkdownOutput content={a.content} />;
    } else {
      body = (
        <pre data-testid="plain-content" className="ap-plain" style={{ maxHeight: codeHeight }}>
          {a.content}
        </pre>
      );
    }
    return (
      <section>
        <h3 className="ap-section-title">{isPlan ? "Proposed Plan" : "Details"}</h3>
        {body}
      </section>
    );
  };

  const hint = (k: string) =>
    busy ? null : (
      <kbd aria-hidden="true" className="ap-key">
        {k}
      </kbd>
    );

  const body = (
    <>
      <header className="ap-detail-head">
        <span aria-hidden="true" className="ap-kind-icon">
          {kind.icon}
        </span>
        <div className="ap-title-block">
          {taskTitle && <div className="ap-small ap-muted">Task: {taskTitle}</div>}
          <h2>{a.title}</h2>
          {a.description && <div className="ap-soft">{a.description}</div>}
          <div className="ap-pills">
            <Pill c={kind.color}>{kind.label}</Pill>
            <Pill c={status.color}>
              {status.icon} {status.label}
            </Pill>
            {showsPriority(a.priority) && (
              <Pill c={priorityStyle(a.priority).color} solid={priorityStyle(a.priority).solid}>
                {priorityStyle(a.priority).label}
              </Pill>
            )}
            {a.estimatedCostUsd !== undefined && <Pill c={accentVar("emerald")}>${a.estimatedCostUsd.toFixed(4)} est.</Pill>}
            {(a.retryCount ?? 0) > 0 && <Pill c={accentVar("amber")}>Retry #{a.retryCount}</Pill>}
          </div>
        </div>
        <Button
          emphasis="soft"
          kind="quiet"
          title={sel.fullscreen ? "Exit fullscreen (Esc)" : "Fullscreen review (F)"}
          aria-label={sel.fullscreen ? "Exit fullscreen" : "Fullscreen"}
          onClick={() => patch({ fullscreen: !sel.fullscreen })}
        >
          {sel.fullscreen ? "⤡" : "⤢"}
        </Button>
        <Button emphasis="soft" kind="quiet" aria-label="Close" title="Close" onClick={close}>
          ✕
        </Button>
      </header>

      <div className="ap-requester">
        <span aria-hidden="true" className="ap-avatar">
          {requester.charAt(0).toUpperCase()}
        </span>
        <div className="ap-text">
          <div className="ap-strong">{requester}</div>
          {a.createdAt !== undefined && <div className="ap-small ap-muted">Requested {when(a.createdAt)}</div>}
        </div>
      </div>
      {pending && a.createdAt !== undefined && <WaitingTimer name={requester} createdAt={a.createdAt} />}
      {pending && a.expiresAt !== undefined && <div className="ap-soft">⏰ Expires {relativeAge(a.expiresAt, { addSuffix: true })}</div>}

      {sel.editing ? (
        <section>
          <div className="ap-edit-head">
            <h3>Editing Content</h3>
            <Button emphasis="soft" kind="quiet" onClick={() => patch({ editing: false })}>
              Cancel Edit
            </Button>
          </div>
          <TextArea
            label="Edited content"
            hideLabel
            className="ap-edited"
            spellCheck={false}
            value={sel.editedText}
            onChange={(e) => patch({ editedText: e.target.value })}
          />
        </section>
      ) : (
        content()
      )}

      {a.metadata && Object.keys(a.metadata).length > 0 && (
        <section>
          <h3 className="ap-section-title">Additional Info</h3>
          <pre className="ap-pre">{JSON.stringify(a.metadata, null, 2)}</pre>
        </section>
      )}

      {!pending && (
        <section data-testid="decision" className="ap-decision">
          <div className="ap-decision-line">
            <strong>
              {status.icon} {status.label}
            </strong>
            <span>by {a.respondedBy ? requesterDisplayName(a.respondedBy, agents) : "unknown"}</span>
            {via && (
              <Pill c={themeVar("line")}>
                {via.icon} {via.label}
              </Pill>
            )}
          </div>
          {a.responseNote && <div className="ap-note">{a.responseNote}</div>}
          {a.respondedAt !== undefined && <div className="ap-small ap-muted">{when(a.respondedAt)}</div>}
        </section>
      )}

      {pending && (
        <footer className="ap-footer">
          {isPlan && a.taskId && (
            <div className="ap-text">
              Task:{" "}
              <Button kind="link" onClick={() => nav.openTask(a.taskId!)}>
                {taskTitle ?? a.taskId}
              </Button>
            </div>
          )}
          {sel.feedback ? (
            <>
              <TextArea
                label="Feedback"
                hideLabel
                autoFocus
                rows={4}
                placeholder="Describe the changes you want the agent to make to this plan..."
                value={sel.note}
                onChange={(e) => patch({ note: e.target.value })}
              />
              <div className="ap-buttons">
                <Button
                  emphasis="soft"
                  kind="primary"
                  disabled={sel.note.trim() === "" || busy}
                  onClick={() => void decide("changes_requested", stepPlan ? withSteps(sel.steps) : sel.note)}
                >
                  {busy ? "Processing..." : "Send Feedback"}
                </Button>
                <Button emphasis="soft" onClick={() => patch({ feedback: false, note: "" })}>
                  Cancel
                </Button>
              </div>
            </>
          ) : (
            <TextField label="Note" hideLabel placeholder="Add a note (optional)..." value={sel.note} onChange={(e) => patch({ note: e.target.value })} />
          )}
          {sel.editing ? (
            <div className="ap-buttons">
              <Button emphasis="soft" kind="primary" disabled={sel.editedText.trim() === "" || busy} onClick={() => void saveEdits()}>
                {busy ? "Processing..." : "Save & Approve"}
              </Button>
              <Button emphasis="soft" onClick={() => patch({ editing: false })}>
                Cancel
              </Button>
            </div>
          ) : stepPlan ? (
            <div className="ap-buttons-wrap">
              <Button emphasis="soft" kind="primary" disabled={busy || selectedCount === 0} onClick={() => void decide("approved", withSteps(sel.steps))}>
                {busy ? "Processing..." : `Approve Selected (${selectedCount}/${steps.length})`}
              </Button>
              <Button
                emphasis="soft"
                disabled={busy}
                title="Keyboard shortcut: A"
                onClick={() => void decide("approved", withSteps(new Set(steps.map((s) => s.step))))}
              >
                Approve All{hint("A")}
              </Button>
              <Button emphasis="soft" disabled={busy} onClick={() => patch({ feedback: true })}>
                Keep Planning
              </Button>
              <Button emphasis="soft" disabled={busy} title="Keyboard shortcut: R" onClick={() => void decide("rejected", sel.note)}>
                Reject{hint("R")}
              </Button>
            </div>
          ) : (
            <div className="ap-buttons-wrap">
              <Button emphasis="soft" kind="primary" disabled={busy} title="Keyboard shortcut: A" onClick={() => void decide("approved", sel.note)}>
                {busy ? "Processing..." : "Approve"}
                {hint("A")}
              </Button>
              {!isPlan && (
                <Button emphasis="soft" disabled={busy} title="Keyboard shortcut: E" onClick={() => patch({ editing: true, editedText: a.content ?? "" })}>
                  Edit
                  <kbd aria-hidden="true" className="ap-key">
                    E
                  </kbd>
                </Button>
              )}
              {isPlan ? (
                <Button emphasis="soft" disabled={busy} onClick={() => patch({ feedback: true })}>
                  Suggest Changes
                </Button>
              ) : (
                <Button emphasis="soft" disabled={busy} onClick={() => void decide("changes_requested", sel.note)}>
                  Changes
                </Button>
              )}
              <Button emphasis="soft" disabled={busy} title="Keyboard shortcut: R" onClick={() => void decide("rejected", sel.note)}>
                Reject{hint("R")}
              </Button>
            </div>
          )}
        </footer>
      )}
    </>
  );

  // Fullscreen, the request fills the window as a dialog; Escape leaves it.
  return sel.fullscreen ? (
    <Dialog bare title={a.title} onClose={() => patch({ fullscreen: false })} testId="approval-detail" className="ap-detail ap-fullscreen">
      {body}
    </Dialog>
  ) : (
    <div data-testid="approval-detail" className="ap-detail ap-detail-inline">
      {body}
    </div>
  );
}
