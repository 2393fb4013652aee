// Step 6: the summary, the desktop offer or note, the first mission, demo
// data and the launch.
import { DOWNLOAD_HOST } from "../../../frame/desktop";
import { Button } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { LINK_FAILURE, Spinner } from "./controls";
import { desktopDownloadFor, downloadsPage, onboardingBackends, providerLabel, supportSummary } from "./onboardingModel";
import type { OnboardingWizardState } from "./useOnboardingWizard";

function OnOff({ on }: { on: boolean }) {
  return <span data-tone={on ? "good" : undefined}>{on ? "Enabled" : "Disabled"}</span>;
}

function Summary({ w }: { w: OnboardingWizardState }) {
  const c = w.configure;
  const s = w.support;
  const detection = w.tools.detection;
  const found = detection ? onboardingBackends.filter((b) => detection[b.key].installed) : [];
  return (
    <section className="onb-card" aria-labelledby="onb-summary">
      <h2 id="onb-summary">Configuration Summary</h2>
      <dl className="onb-summary">
        <dt>AI Provider</dt>
        <dd>{providerLabel(c.aiProvider)}</dd>
        <dt>Agent Teams</dt>
        <dd>
          <OnOff on={c.useAgentTeams} />
        </dd>
        <dt>Codex Orchestrator</dt>
        <dd>
          <OnOff on={c.useCodexOrchestrator} />
        </dd>
        <dt>Auto-Execute Tasks</dt>
        <dd>
          <OnOff on={c.autoExecuteTasks} />
        </dd>
        <dt>Support Automation</dt>
        <dd>{supportSummary(s.supportAutoEnabled, s.supportPresets)}</dd>
        {detection && (
          <>
            <dt>Detected Tools</dt>
            <dd>
              {found.length === 0
                ? "None yet"
                : found.map((b) => (
                    <span key={b.key} className="onb-chip">
                      {b.title}
                    </span>
                  ))}
            </dd>
          </>
        )}
      </dl>
    </section>
  );
}

function WhereAgentsRun({ w }: { w: OnboardingWizardState }) {
  if (w.desktop) return <p className="onb-good-note">You're in the Druvo desktop app — ready to run agents on this machine.</p>;
  if (w.tools.localDetected) return <p className="onb-good-note">Desktop executor is connected on this machine — no download needed.</p>;
  const offer = desktopDownloadFor(w.platform, DOWNLOAD_HOST);
  return (
    <section className="onb-card" aria-labelledby="onb-download">
      <h2 id="onb-download">Download Desktop App</h2>
      <p className="onb-muted">Run agents on your machine with local CLIs — {offer.shortLabel} for this device.</p>
      <div className="onb-row">
        <OutsideLink href={offer.url} failure={LINK_FAILURE} className="onb-button">
          {offer.label}
        </OutsideLink>
        <OutsideLink href={downloadsPage(DOWNLOAD_HOST)} failure={LINK_FAILURE} className="">
          All platforms →
        </OutsideLink>
      </div>
    </section>
  );
}

export function LaunchStep({ w }: { w: OnboardingWizardState }) {
  const l = w.launch;
  const created = l.missionId !== null;
  return (
    <>
      <h1>You're All Set!</h1>
      <p className="onb-lead">Here's a summary of your configuration.</p>
      <Summary w={w} />
      <WhereAgentsRun w={w} />
      <section className="onb-card" aria-labelledby="onb-mission">
        <h2 id="onb-mission">First mission</h2>
        <p className="onb-muted">Create one real task on your Mac so you leave setup with finished work, not just configuration.</p>
        {created ? (
          <>
            <p className="onb-good-note">Mission created. After launch, open Tasks → Deliverable when it finishes.</p>
            <Button className="onb-button" busy={l.launching} onClick={() => void l.launch(true)}>
              Launch & open mission
            </Button>
          </>
        ) : (
          <Button className="onb-button onb-ghost" busy={l.creatingMission} busyLabel="Creating…" onClick={() => void l.createMission()}>
            Create first mission
          </Button>
        )}
        {l.missionError && (
          <p className="onb-warn" role="alert">
            {l.missionError}
          </p>
        )}
      </section>
      <section className="onb-card" aria-labelledby="onb-seed">
        <h2 id="onb-seed">Seed Demo Data</h2>
        <p className="onb-muted">Populate with sample agents, tasks, and activities to explore the UI.</p>
        <Button
          className="onb-button onb-ghost"
          busy={l.seeding}
          busyLabel={
            <>
              <Spinner /> Seeding...
            </>
          }
          onClick={() => void l.seedDemo()}
        >
          Seed Demo Data
        </Button>
      </section>
      <Button
        className="onb-button onb-launch"
        busy={l.launching}
        busyLabel={
          <>
            <Spinner /> Launching...
          </>
        }
        onClick={() => void l.launch(false)}
      >
        {created ? "Launch Druvo" : "Skip mission & launch"}
      </Button>
    </>
  );
}
