import { api, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Switch } from "../../../frame/design";
import { isDesktop } from "../../../frame/desktop";
import { LoginVaultPanel } from "./LoginVaultPanel";
import { PublishQueuePanel } from "./PublishQueuePanel";
import "./aiBrowse.css";

// The "AI Browse" tab: the organisation's built-in browser agent, its logins
// and its publish queue. Its panels report through toasts.

function Readiness() {
  return (
    <div className="ai-browse-readiness" data-ready={isDesktop()}>
      <span className="ai-browse-dot" aria-hidden="true" />
      {isDesktop() ? (
        <p>
          <strong>Ready — built into Druvo.</strong> The browser agent runs on your machine. The first publish downloads its browser engine automatically (~150
          MB, one-time); after that it's instant. No Docker, no setup.
        </p>
      ) : (
        <p>
          <strong>Open Druvo on desktop to use AI Browse.</strong> The browser agent runs locally in the desktop app — add your publishing accounts below now,
          then publish from the desktop app.
        </p>
      )}
    </div>
  );
}

export default function AiBrowsePanel() {
  const config = useQuery(api.settings.getSkyvernConfig, {});
  const setEnabled = useMutation(api.settings.setSkyvernEnabled);
  const { busy: switching, run } = useCall();

  if (config === undefined) return <p className="settings-muted">Loading AI Browse settings…</p>;
  const enabled = config?.enabled === true;

  // The switch shows the live setting only; the pushed setting moves it.
  const change = (on: boolean) =>
    run(() => setEnabled({ enabled: on }), { fallback: "Failed to update", success: on ? "AI Browse enabled" : "AI Browse disabled" });

  return (
    <div className="ai-browse">
      <section className="settings-section" aria-labelledby="ai-browse-heading">
        <div className="settings-row settings-spread ai-browse-header">
          <div>
            <h2 id="ai-browse-heading">
              AI Browse <span className="ai-browse-aside">👁 built-in computer-vision browser</span>
            </h2>
            <p className="settings-lead">
              Druvo logs in and publishes task outputs to Medium, LinkedIn, X, Substack, Reddit, DEV Community and Hashnode on your behalf — using a built-in
              browser agent (Playwright + Claude vision). <strong>No Docker, nothing to install</strong>, no per-site API keys. The browser runs on your own
              machine.
            </p>
          </div>
          <Switch checked={enabled} onChange={(on) => void change(on)} label="AI Browse" disabled={switching} />
        </div>
        {enabled && <Readiness />}
      </section>
      {enabled && (
        <>
          <LoginVaultPanel />
          <PublishQueuePanel />
        </>
      )}
    </div>
  );
}
