import { toast } from "sonner";
import { api, type PublishRun, useMutation, runCall, useCall } from "../../../frame/backend";
import { OutsideLink } from "../../../frame/page";
import { Button, TextField } from "../../../frame/design";
import { codePrompt, codeToSend, platformLabel, postHref, runActions, statusChip } from "./aiBrowseModel";

// One recent publish: its chip and lines, and what the user can do with it.
// The code typed for it is held by the list, keyed by the run's id.

/** Runs a decision on the run and toasts the outcome; a failure shows the message, else "Failed". */
async function decide(call: () => Promise<unknown>, success: string): Promise<void> {
  await runCall(call, { fallback: "Failed", success });
}

function CodeBox({ run, code, setCode }: { run: PublishRun; code: string; setCode(code: string): void }) {
  const submitCode = useMutation(api.publishRuns.submitTwoFactorCode);
  const { busy, run: send } = useCall();
  const submit = async () => {
    if (busy) return;
    const checked = codeToSend(code);
    if (!checked.ok) {
      toast.error(checked.error);
      return;
    }
    const sent = await send(() => submitCode({ runId: run._id, code: checked.value }), {
      fallback: "Failed to submit code",
      success: "Code submitted — resuming publish",
    });
    if (sent.ok) setCode("");
  };
  return (
    <div className="ai-browse-code">
      <p>🔐 {codePrompt(run)}</p>
      <div className="settings-row">
        <TextField
          hideLabel
          label={`Login code for ${run.accountLabel}`}
          className="ai-browse-code-input"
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
        <Button kind="primary" disabled={busy} onClick={() => void submit()}>
          Submit code
        </Button>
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
            <OutsideLink className="settings-link" href={post}>
              view post
            </OutsideLink>
          </>
        )}
        {run.errorMessage && <> · {run.errorMessage}</>}
      </p>
      {actions === "decide" && (
        <div className="settings-row">
          <Button busyLabel="Approve" kind="primary" run={() => decide(() => approve(args), "Approved — publishing")}>
            Approve
          </Button>
          <Button busyLabel="Reject" run={() => decide(() => reject(args), "Rejected")}>
            Reject
          </Button>
        </div>
      )}
      {actions === "retry" && (
        <div className="settings-row">
          <Button busyLabel="Retry" run={() => decide(() => retry(args), "Re-queued")}>
            Retry
          </Button>
        </div>
      )}
      {actions === "code" && <CodeBox run={run} code={code} setCode={setCode} />}
    </li>
  );
}
