import { useState } from "react";
import { toast } from "sonner";
import { api, type PublishRun } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";
import { BusyButton } from "../common/BusyButton";
import { callMessage } from "../../frame/backend/callMessage";
import { OutsideLink } from "../../frame/page/shared/OutsideLink";
import { codePrompt, codeToSend, platformLabel, postHref, runActions, statusChip } from "./aiBrowseModel";

// One recent publish: its chip and lines, and what the user can do with it.
// The code typed for it is held by the list, keyed by the run's id.

/** Runs a decision on the run and toasts the outcome; a failure shows the message, else "Failed". */
async function decide(call: () => Promise<unknown>, success: string): Promise<void> {
  try {
    await call();
    toast.success(success);
  } catch (error) {
    toast.error(callMessage(error, "Failed"));
  }
}

function CodeBox({ run, code, setCode }: { run: PublishRun; code: string; setCode(code: string): void }) {
  const submitCode = useMutation(api.publishRuns.submitTwoFactorCode);
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    if (busy) return;
    const checked = codeToSend(code);
    if (!checked.ok) {
      toast.error(checked.error);
      return;
    }
    setBusy(true);
    try {
      await submitCode({ runId: run._id, code: checked.value });
      toast.success("Code submitted — resuming publish");
      setCode("");
    } catch (error) {
      toast.error(callMessage(error, "Failed to submit code"));
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="ai-browse-code">
      <p>🔐 {codePrompt(run)}</p>
      <div className="settings-row">
        <input
          className="settings-input ai-browse-code-input"
          aria-label={`Login code for ${run.accountLabel}`}
          inputMode="numeric"
          autoComplete="one-time-code"
          placeholder="123456"
          value={code}
          onChange={(e) => setCode(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              void submit();
            }
          }}
        />
        <button type="button" className="settings-button" data-primary="true" disabled={busy} onClick={() => void submit()}>
          Submit code
        </button>
      </div>
    </div>
  );
}

export function PublishRunEntry({ run, code, setCode }: { run: PublishRun; code: string; setCode(code: string): void }) {
  const approve = useMutation(api.publishRuns.approvePublishRun);
  const reject = useMutation(api.publishRuns.rejectPublishRun);
  const retry = useMutation(api.publishRuns.retryPublishRun);
  const chip = statusChip(run.status);
  const actions = runActions(run.status);
  const post = postHref(run.resultUrl);
  const args = { runId: run._id };

  return (
    <li className="ai-browse-run" aria-label={run.contentTitle || "(untitled)"}>
      <div className="settings-row">
        <span className="ai-browse-chip" data-tone={chip.tone}>
          {chip.text}
        </span>
        <span>
          <strong>{run.contentTitle || "(untitled)"}</strong> · {run.accountLabel}
        </span>
      </div>
      <p className="settings-muted ai-browse-run-meta">
        {platformLabel(run.platform)}
        {post && (
          <>
            {" · "}
            <OutsideLink href={post}>view post</OutsideLink>
          </>
        )}
        {run.errorMessage && <> · {run.errorMessage}</>}
      </p>
      {actions === "decide" && (
        <div className="settings-row">
          <BusyButton label="Approve" busyLabel="Approve" primary run={() => decide(() => approve(args), "Approved — publishing")} />
          <BusyButton label="Reject" busyLabel="Reject" run={() => decide(() => reject(args), "Rejected")} />
        </div>
      )}
      {actions === "retry" && (
        <div className="settings-row">
          <BusyButton label="Retry" busyLabel="Retry" run={() => decide(() => retry(args), "Re-queued")} />
        </div>
      )}
      {actions === "code" && <CodeBox run={run} code={code} setCode={setCode} />}
    </li>
  );
}
