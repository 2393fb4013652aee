import { useState } from "react";
import { api, callMessage, useMutation, useQuery } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { OutsideLink } from "../../../frame/page";
import { Button, Switch, Checkbox } from "../../../frame/design";
import { SuperagentAdminTabs } from "./SuperagentAdminTabs";
import { SuperagentInstallProgress } from "./SuperagentInstallProgress";
import { osSupported } from "./superagentModel";
import { useSuperagentPanel } from "./useSuperagentPanel";
import "./superagent.css";

// The Duvoviride section of the agents tab: the organisation's mode switch
// with its risk acknowledgement, and, inside the desktop, this computer's
// runtime with install, reset and uninstall and its read-only views.

const HERMES_AGENT_SITE = "https://github.com/NousResearch/hermes-agent";
const INSTALL_DIR = "~/.druvo-superagent/";

/** Which button started the running action, for its busy label. */
type Origin = "install" | "reinstall" | "resetInstall" | "resetRetry" | "uninstall";

function RiskNotice({ acknowledged, onChange }: { acknowledged: boolean; onChange(on: boolean): void }) {
  return (
    <div className="superagent-risk">
      <strong>Before you enable — read this</strong>
      <p>
        Duvoviride routes agents through Hermes <code className="settings-code">-z</code> with <code className="settings-code">HERMES_YOLO_MODE=1</code> and no
        filesystem sandbox. A Duvoviride-routed agent can read or write <strong>any file your user account can access</strong>, including{" "}
        <code className="settings-code">~/.ssh</code>, browser profiles, and shell rc files. Do not enable on machines holding sensitive credentials.
      </p>
      <Checkbox className="settings-row" checked={acknowledged} onChange={onChange} label="I understand and accept the risk for this organization." />
    </div>
  );
}

export function SuperagentPanel({ isAdmin }: { isAdmin: boolean }) {
  const config = useQuery(api.settings.getSuperagentConfig, {});
  const setEnabled = useMutation(api.settings.setSuperagentEnabled);
  const [desktop] = useState(() => isDesktop());
  const { state, send, install, resetAndInstall, uninstall } = useSuperagentPanel(desktop && isAdmin);
  const [origin, setOrigin] = useState<Origin | null>(null);

  if (!isAdmin) {
    return (
      <section className="settings-section" data-testid="superagent-panel">
        <h2>Duvoviride</h2>
        <p className="settings-muted">Only org owners or admins can enable Duvoviride mode.</p>
      </section>
    );
  }

  const enabled = config?.enabled === true;
  const { status, busy, phase, error } = state;
  const supported = osSupported(status);
  const installed = status?.installed === true;
  const start = (from: Origin, action: () => Promise<void>) => {
    setOrigin(from);
    void action();
  };
  const label = (from: Origin, idle: string) => {
    if (busy === null || origin !== from) return idle;
    if (from === "uninstall") return "Removing…";
    if (from === "reinstall") return "Reinstalling…";
    if (from === "install") return "Installing…";
    return busy === "reset" ? "Resetting…" : "Installing…";
  };

  const toggle = async () => {
    send({ type: "error", error: null });
    try {
      if (enabled) {
        // Unticked first: the pushed answer can draw the mode off before the
        // call's own answer comes back, and the box must not show ticked then.
        // While the mode is on the box is not shown, so a failed call leaves
        // nothing to see.
        send({ type: "acknowledge", on: false });
        await setEnabled({ enabled: false });
      } else {
        await setEnabled({ enabled: true, acknowledgeFilesystemRisk: true });
      }
    } catch (e) {
      send({ type: "error", error: callMessage(e, "Could not change Duvoviride mode") });
    }
  };
  const switchLocked = config === undefined || (!enabled && !state.acknowledged);

  return (
    <section className="settings-section" data-testid="superagent-panel">
      <div className="settings-row settings-spread superagent-head">
        <div>
          <h2>
            Duvoviride mode{" "}
            <span className="settings-badge" data-tone="warn">
              Beta
            </span>
          </h2>
          <ul className="superagent-points">
            <li>
              <strong>Persistent memory</strong> — your agents remember every session
            </li>
            <li>
              <strong>Auto-learned skills</strong> — agents codify what works for next time
            </li>
            <li>
              <strong>Runs locally</strong> — your data stays on your machine
            </li>
          </ul>
        </div>
        <span title={!enabled && !state.acknowledged ? "Acknowledge the filesystem-access disclosure first" : undefined}>
          <Switch checked={enabled} label={enabled ? "Disable Duvoviride" : "Enable Duvoviride"} disabled={switchLocked} onChange={() => void toggle()} />
        </span>
      </div>

      {!enabled && <RiskNotice acknowledged={state.acknowledged} onChange={(on) => send({ type: "acknowledge", on })} />}

      {enabled && !desktop && (
        <p className="settings-note">
          Open the Druvo desktop app to install Duvoviride. The web build can toggle the org flag, but the runtime runs locally on each user's machine.
        </p>
      )}

      {enabled && desktop && (
        <div className="superagent-local">
          {status?.install_incomplete && (
            <div className="superagent-alert">
              <p>
                A previous install crashed before completing. Reset wipes <code className="settings-code">{INSTALL_DIR}</code> and runs install fresh.
              </p>
              <Button disabled={busy !== null} onClick={() => start("resetInstall", resetAndInstall)}>
                {label("resetInstall", "Reset & install")}
              </Button>
            </div>
          )}
          <dl className="superagent-status">
            <div>
              <dt>Installed</dt>
              <dd data-tone={installed ? "good" : undefined}>{installed ? "Yes" : "Not yet"}</dd>
            </div>
            <div>
              <dt>Version</dt>
              <dd>{status?.version ?? "—"}</dd>
            </div>
            <div>
              <dt>Install path</dt>
              <dd className="superagent-path" title={status?.install_path}>
                {status?.install_path || "—"}
              </dd>
            </div>
            <div>
              <dt>OS supported</dt>
              <dd data-tone={supported ? undefined : "warn"}>{supported ? "Yes" : "No"}</dd>
            </div>
          </dl>
          {state.lastMessage !== "" && <p className="superagent-message">{state.lastMessage}</p>}

          {!supported && !installed && <p className="settings-muted">Duvoviride install requires macOS or Linux. Windows support coming soon.</p>}
          {supported && !installed && (
            <div>
              <p className="settings-muted">
                Installs to <code className="settings-code">{INSTALL_DIR}</code> (about 600 MB, mostly Python deps).
              </p>
              <p className="settings-muted">Requires ~600 MB free disk space and Python 3.11+. First install usually takes 2–3 minutes.</p>
              <Button kind="primary" disabled={busy !== null} onClick={() => start("install", install)}>
                {label("install", "Install Duvoviride")}
              </Button>
            </div>
          )}
          {installed && (
            <div className="settings-row">
              <Button disabled={busy !== null} onClick={() => start("reinstall", install)}>
                {label("reinstall", "Reinstall / Upgrade")}
              </Button>
              <Button disabled={busy !== null || state.confirmUninstall} onClick={() => send({ type: "confirmUninstall", on: true })}>
                Uninstall
              </Button>
            </div>
          )}
          {installed && busy === null && <SuperagentAdminTabs installPath={status?.install_path ?? ""} onReinstall={() => start("reinstall", install)} />}
          {state.confirmUninstall && installed && (
            <div className="superagent-alert">
              <p>
                This will delete <code className="settings-code">{INSTALL_DIR}</code> — are you sure?
              </p>
              <div className="settings-row">
                <Button disabled={busy !== null} onClick={() => send({ type: "confirmUninstall", on: false })}>
                  Cancel
                </Button>
                <Button disabled={busy !== null} onClick={() => start("uninstall", uninstall)}>
                  {label("uninstall", "Yes, uninstall")}
                </Button>
              </div>
            </div>
          )}
          {(phase !== "idle" || state.logLines.length > 0) && (
            <SuperagentInstallProgress logLines={state.logLines} phase={phase === "idle" ? "installing" : phase} />
          )}
        </div>
      )}

      {error !== null && (
        <div className="superagent-alert" role="alert">
          <pre className="superagent-error">{error}</pre>
          {phase === "error" && (
            <div className="settings-row">
              <Button disabled={busy !== null} onClick={() => start("resetRetry", resetAndInstall)}>
                {label("resetRetry", "Reset & retry")}
              </Button>
              <Button onClick={() => send({ type: "dismiss" })}>Dismiss</Button>
            </div>
          )}
        </div>
      )}

      <p className="settings-muted superagent-footer">
        Powered by{" "}
        <OutsideLink className="settings-link" href={HERMES_AGENT_SITE}>
          Hermes Agent
        </OutsideLink>{" "}
        by Nous Research (MIT).
      </p>
    </section>
  );
}
