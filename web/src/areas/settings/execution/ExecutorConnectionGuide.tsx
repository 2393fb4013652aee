import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { OutsideLink } from "../../../frame/page";
import { Button } from "../../../frame/design";
import { useCopy } from "./controls";
import { downloadFor, INSTALL_COMMAND, lastPingSeconds, platformOf, runCommand } from "./guideModel";

// "Connect Local Executor": whether an executor is connected and, in a
// browser without one, the steps to get one going. The executor secret is
// never drawn: the run command shows bullets in its place, and only the
// run "Copy" hands the secret on, to the clipboard.

function Step({ n, title, children }: { n: number; title: string; children: React.ReactNode }) {
  return (
    <li className="settings-step">
      <span className="settings-step-marker">{n}</span>
      <div className="settings-step-body">
        <strong>{title}</strong>
        {children}
      </div>
    </li>
  );
}

export function ExecutorConnectionGuide() {
  const status = useQuery(api.settings.getExecutorHealth, {});
  const config = useQuery(api.settings.getExecutionConfig, {});
  const [platform] = useState(() => platformOf(navigator.userAgent));
  const [desktop] = useState(() => isDesktop());
  const { copied, copy } = useCopy();
  const connected = status?.executorAlive === true;
  const download = downloadFor(platform);
  const hasSecret = typeof config?.executorSecret === "string" && config.executorSecret !== "";
  const copyButton = (which: string, text: () => string) => <Button onClick={() => copy(which, text())}>{copied === which ? "Copied!" : "Copy"}</Button>;

  return (
    <section className="settings-section" aria-label="Connect Local Executor">
      <div className="settings-spread">
        <h2 className="exec-heading">Connect Local Executor</h2>
        <span className="exec-pill" data-tone={connected ? "green" : "amber"}>
          {connected && <span className="exec-dot" data-tone="green" data-pulse="true" aria-hidden="true" />}
          {connected ? "Connected" : "Not connected"}
        </span>
      </div>
      <p className="settings-muted">
        {desktop
          ? "The Druvo desktop app runs the local executor for you. Status is below."
          : connected
            ? "Local executor is connected. Tasks run on your machine via Claude Code CLI."
            : "Run the Druvo executor on your machine to execute tasks locally using Claude Code CLI."}
      </p>
      {connected || desktop ? (
        <div className="exec-box" data-tone="green">
          <strong>{desktop ? "Desktop app is running the executor" : "Local executor connected"}</strong>
          <div className="settings-muted">
            No download needed. Auto-update applies when you open a newer Druvo build{desktop ? " (checked on launch)." : " of the Mac app."}
          </div>
          {!desktop && download && (
            <OutsideLink className="settings-link" href={download.url}>
              Re-download Mac app (optional)
            </OutsideLink>
          )}
        </div>
      ) : (
        <ol className="settings-steps">
          <Step n={1} title="Install Claude Code CLI">
            <div className="settings-muted">Required to execute tasks. Install and log in once.</div>
            <div className="settings-row">
              <code className="settings-code">{INSTALL_COMMAND}</code>
              {copyButton("install", () => INSTALL_COMMAND)}
            </div>
          </Step>
          {download && (
            <Step n={2} title="Download the desktop app">
              <div className="settings-muted">
                Detected: <strong>{download.label}</strong>. The app auto-starts the executor for you.
              </div>
              <OutsideLink href={download.url} className="druvo-btn">
                Download for {download.label}
              </OutsideLink>
            </Step>
          )}
          <Step n={download ? 3 : 2} title={download ? "Or run the executor from the repo" : "Run the Executor"}>
            <div className="settings-muted">From the quarion repo root (after install + Claude login):</div>
            <div className="settings-row">
              <code className="settings-code" data-testid="run-command">
                {hasSecret ? (
                  <>
                    EXECUTOR_SECRET=<span aria-label="Executor secret (hidden)">••••••••</span> npm run executor
                  </>
                ) : (
                  "npm run executor"
                )}
              </code>
              {copyButton("run", () => runCommand(config?.executorSecret))}
            </div>
          </Step>
        </ol>
      )}
      {connected && (
        <p className="settings-muted">
          Client: <strong>{status.executorClientId}</strong>
          {typeof status.executorLastPoll === "number" && (
            <>
              {" · "}Last ping: <strong>{lastPingSeconds(status.executorLastPoll, Date.now())}s ago</strong>
            </>
          )}
        </p>
      )}
    </section>
  );
}
