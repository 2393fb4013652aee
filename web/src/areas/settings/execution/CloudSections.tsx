import { api, type CloudFallbackUpdate, type CloudSandboxUpdate, useMutation, useQuery } from "../../../frame/backend";
import { OutsideLink } from "../../../frame/page";
import { Button, Select, TextField } from "../../../frame/design";
import { saveWithStatus, useFormFill, useSettingsFrame, useTabForm } from "../common/settingsFrame";
import { filledMinutes, minutesToSave, usageFigures } from "./cloudModel";
import { SectionHeading, SwitchRow } from "./controls";

// "Cloud Sandbox" and "Cloud Fallback": switches that show the stored
// records, and the two time texts the settings page keeps across tabs.

const DOCS_URL = "https://docs.druvo.ai/docs/cloud";
const initialTimes = () => ({ sandbox: "", fallback: "" });
type Times = ReturnType<typeof initialTimes>;

const word = (on: boolean) => (on ? "enabled!" : "disabled!");

export function CloudSections() {
  const sandbox = useQuery(api.settings.getCloudSandboxSettings, {});
  const fallback = useQuery(api.settings.getCloudFallbackSettings, {});
  const summary = useQuery(api.usage.getOrgPeriodSummary, {});
  const setSandbox = useMutation(api.settings.setCloudSandboxConfig);
  const setFallback = useMutation(api.settings.setCloudFallbackConfig);
  const [times, setTimes] = useTabForm<Times>("execution.cloudTimes", initialTimes);
  useFormFill("execution.cloudTimes", initialTimes, "cloudSandbox", sandbox, (t: Times, r) => ({
    ...t,
    sandbox: filledMinutes(t.sandbox, r.cloudSandboxTimeoutMinutes, 30),
  }));
  useFormFill("execution.cloudTimes", initialTimes, "cloudFallback", fallback, (t: Times, r) => ({
    ...t,
    fallback: filledMinutes(t.fallback, r.cloudFallbackMaxMinutesPerTask, 15),
  }));
  const { setStatus } = useSettingsFrame();
  const report = (call: () => Promise<unknown>, success: string, failure: string) => saveWithStatus(setStatus, call, success, failure);
  const sendSandbox = (args: CloudSandboxUpdate, success: string, failure: string) => report(() => setSandbox(args), success, failure);
  const sendFallback = (args: CloudFallbackUpdate, success: string, failure: string) => report(() => setFallback(args), success, failure);
  const noE2B = fallback?.hasE2BKey === false;
  const needsKey = (label: string) => (noE2B ? `${label} (needs E2B_API_KEY)` : label);

  return (
    <>
      <section className="settings-section" aria-label="Cloud Sandbox">
        <SectionHeading title="Cloud Sandbox" />
        <p className="settings-muted">
          Run cloud agents in ephemeral Docker sandboxes (E2B). No local Mac required. See{" "}
          <OutsideLink className="settings-link" href={DOCS_URL}>
            docs
          </OutsideLink>{" "}
          for the architecture.
        </p>
        <SwitchRow
          label="Enable Cloud Sandbox"
          hint="Run cloud agents in ephemeral Docker sandboxes. Required for users without a local Mac."
          on={sandbox?.cloudSandboxEnabled === true}
          onChange={(on) => void sendSandbox({ cloudSandboxEnabled: on }, `Cloud Sandbox ${word(on)}`, "Failed to update Cloud Sandbox")}
        />
        {sandbox?.cloudSandboxEnabled === true && (
          <>
            {sandbox.hasE2BKey === false && (
              <p className="exec-box" data-tone="amber">
                <strong>E2B_API_KEY not set on the server.</strong> Sandbox tasks will fail until the operator adds it to{" "}
                <code className="settings-code">/opt/quorvex/.env</code>.
              </p>
            )}
            <SwitchRow
              label="Druvo-hosted inference"
              hint="Bill inference tokens through Druvo instead of your own Anthropic key. Adds ~40% markup; we handle key rotation + outage failover."
              on={sandbox.druvoHostedInference === true}
              onChange={(on) => void sendSandbox({ druvoHostedInference: on }, `Druvo-hosted inference ${word(on)}`, "Failed to update inference setting")}
            />
            {sandbox.druvoHostedInference === true && sandbox.hasDruvoAnthropicKey === false && (
              <p className="exec-box" data-tone="amber">
                <strong>DRUVO_ANTHROPIC_API_KEY not set on the server.</strong> Druvo-hosted inference will fall back to user-supplied keys until the operator
                adds it.
              </p>
            )}
            <div className="settings-label">Sandbox task timeout (minutes)</div>
            <div className="settings-muted">Hard cap on a single task's sandbox runtime. Continuous-mode tasks can iterate within this budget per round.</div>
            <div className="settings-row">
              <TextField
                hideLabel
                label="Sandbox task timeout (minutes)"
                className="exec-number"
                type="number"
                min={1}
                max={240}
                value={times.sandbox}
                onChange={(e) => setTimes((t) => ({ ...t, sandbox: e.target.value }))}
              />
              <Button
                onClick={() => {
                  const minutes = minutesToSave(times.sandbox, 30, 240);
                  setTimes((t) => ({ ...t, sandbox: String(minutes) }));
                  void sendSandbox({ cloudSandboxTimeoutMinutes: minutes }, "Sandbox timeout saved!", "Failed to save timeout");
                }}
              >
                Save
              </Button>
              <span className="settings-muted">default 30 · max 240</span>
            </div>
            <div className="exec-box">
              <strong>Current period usage{summary?.period ? ` (${summary.period})` : ""}</strong>
              <div className="settings-muted">{summary ? `This month: ${usageFigures(summary)}` : "No usage recorded yet for this period."}</div>
            </div>
          </>
        )}
      </section>
      <section className="settings-section" aria-label="Cloud Fallback">
        <SectionHeading title="Cloud Fallback" badge="Auto" />
        <p className="settings-muted">
          When your local desktop executor is offline, queued tasks normally wait forever. Cloud Fallback runs them on Druvo's hosted infrastructure instead.
          Triggers after a task has been queued for &gt;2 minutes with no executor heartbeat.
        </p>
        <SwitchRow
          label="Enable Cloud Fallback"
          hint="Run stale tasks on Druvo's cloud when your desktop app isn't polling. Consumes credits."
          on={fallback?.cloudFallbackEnabled === true}
          onChange={(on) => void sendFallback({ enabled: on }, `Cloud Fallback ${word(on)}`, "Failed to update Cloud Fallback")}
        />
        {fallback?.cloudFallbackEnabled === true && (
          <>
            {fallback.hasDruvoAnthropicKey === false && (
              <p className="exec-box" data-tone="amber">
                <strong>DRUVO_ANTHROPIC_API_KEY not set on the server.</strong> Fallback will use your org's Anthropic key when available; otherwise tasks fail.
              </p>
            )}
            <div className="settings-field">
              <span className="settings-label">Backend</span>
              <span className="settings-muted">
                <code className="settings-code">anthropic-direct</code> = raw tool-use loop (cheapest, no sandbox).{" "}
                <code className="settings-code">opencode</code> / <code className="settings-code">hermes</code> = open-source CLI inside an E2B sandbox.
              </span>
              <Select
                hideLabel
                label="Fallback backend"
                value={fallback.cloudFallbackBackend ?? "anthropic-direct"}
                onChange={(e) =>
                  void sendFallback({ backend: e.target.value }, `Fallback backend set to ${e.target.value}!`, "Failed to update fallback backend")
                }
              >
                <option value="anthropic-direct">{needsKey("anthropic-direct (default)")}</option>
                <option value="opencode" disabled={noE2B}>
                  {needsKey("opencode")}
                </option>
                <option value="hermes" disabled={noE2B}>
                  {needsKey("hermes")}
                </option>
              </Select>
            </div>
            <div className="settings-label">Max minutes per task</div>
            <div className="settings-muted">
              Hard cap on a single fallback run. Default 15, max 60. Fallback is meant to unstick the queue, not host long missions.
            </div>
            <div className="settings-row">
              <TextField
                hideLabel
                label="Max minutes per task"
                className="exec-number"
                type="number"
                min={1}
                max={60}
                value={times.fallback}
                onChange={(e) => setTimes((t) => ({ ...t, fallback: e.target.value }))}
              />
              <Button
                onClick={() => {
                  const minutes = minutesToSave(times.fallback, 15, 60);
                  setTimes((t) => ({ ...t, fallback: String(minutes) }));
                  void sendFallback({ maxMinutesPerTask: minutes }, "Fallback max-minutes saved!", "Failed to save max-minutes");
                }}
              >
                Save
              </Button>
              <span className="settings-muted">default 15 · max 60</span>
            </div>
          </>
        )}
      </section>
    </>
  );
}
