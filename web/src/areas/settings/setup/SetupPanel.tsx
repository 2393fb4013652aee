import type { ReactNode } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button, PulseDot } from "../../../frame/design";
import { useSettingsFrame } from "../common/settingsFrame";
import type { SettingsTabKey } from "../common/tabKeys";
import { checklistFacts, projectCountLine, type BadgeTone } from "./checklistModel";
import { navigateTo } from "../../../frame/nav";

// The "Setup" tab: a checklist of what it takes to get agents running.

function Badge({ tone, children }: { tone: BadgeTone; children: ReactNode }) {
  return (
    <span className="settings-badge" data-tone={tone}>
      {children}
    </span>
  );
}

function Step({ n, done, optional, title, children }: { n: number; done: boolean; optional: boolean; title: string; children: ReactNode }) {
  return (
    <li className="settings-step" data-done={done} aria-label={`Step ${n}: ${title}`}>
      <span className="settings-step-marker" aria-hidden="true">
        {done ? "✓" : n}
      </span>
      <div>
        <div className="settings-row">
          <strong>{title}</strong>
          {optional && <span className="settings-muted">Optional</span>}
        </div>
        <div className="settings-step-body">{children}</div>
      </div>
    </li>
  );
}

function TabLink({ tab, children }: { tab: SettingsTabKey; children: ReactNode }) {
  const { selectTab } = useSettingsFrame();
  return (
    <button type="button" className="settings-link" onClick={() => selectTab(tab)}>
      {children} →
    </button>
  );
}

function openProjects(): void {
  try {
    navigateTo("projects");
  } catch {
    // the user can still open the page from the sidebar
  }
}

export function SetupChecklist() {
  const health = useQuery(api.settings.getExecutorHealth, {});
  const projects = useQuery(api.projects.list, {});
  const aiConfig = useQuery(api.settings.getAIConfig, {});
  const f = checklistFacts(health, aiConfig, projects);
  const cloud = f.cloudBadge === "good";
  return (
    <section className="settings-section" aria-labelledby="setup-heading">
      <h2 id="setup-heading">Set up Druvo</h2>
      <p className="settings-lead">A quick checklist to get your agents running. Everything below can also be changed later in the other tabs.</p>
      <div className="settings-readiness" data-ready={f.ready} role="status">
        <div className="settings-row">
          {f.ready && <PulseDot tone="green" />}
          <strong>{f.ready ? "You're ready to run agents" : "One step left before agents can run"}</strong>
        </div>
        {f.modeLine && <p>{f.modeLine}</p>}
      </div>
      <ol className="settings-steps">
        <Step n={1} title="Connect an AI backend" {...f.steps[0]!}>
          <div className="settings-row">
            Pick <strong>one</strong>:<Badge tone={f.cloudBadge}>Cloud API key</Badge> or <Badge tone={f.localBadge}>Local CLI + executor</Badge>
          </div>
          <p>
            <strong>Cloud</strong> (easiest): paste a Claude or OpenAI API key — tasks run in the cloud, no install. <strong>Local</strong>: use the Claude Code
            / Codex CLI on your machine (Step 2).
          </p>
          {f.provider && (
            <p className="settings-muted">
              Current provider: <span className="settings-code">{f.provider}</span>
              {f.model && (
                <>
                  {" · "}
                  <span className="settings-code">{f.model}</span>
                </>
              )}
            </p>
          )}
          <TabLink tab="ai">Choose provider &amp; add key</TabLink>
        </Step>
        <Step n={2} title="Start the executor (for local / coding tasks)" {...f.steps[1]!}>
          <p>
            {cloud ? (
              "Not required — your cloud API key already runs tasks. Start the executor only if you want agents to work in your own codebase / CLI session."
            ) : (
              <>
                Needed for the Claude Code / Codex providers. Open the Druvo desktop app (it auto-starts the executor) or run{" "}
                <code className="settings-code">npm run executor</code> from the repo.
              </>
            )}
          </p>
          <div className="settings-row">
            <Badge tone={f.executorBadge.tone}>{f.executorBadge.text}</Badge>
            {f.claudeBadge && <Badge tone={f.claudeBadge.tone}>{f.claudeBadge.text}</Badge>}
          </div>
          <TabLink tab="execution">Executor setup &amp; download</TabLink>
        </Step>
        <Step n={3} title="Add a project" {...f.steps[2]!}>
          <p>Point Druvo at a repo so coding agents know where to work. Skip this for research / social / chat tasks.</p>
          {f.projectCount > 0 && <p>{projectCountLine(f.projectCount)}</p>}
          <Button onClick={openProjects}>Manage projects →</Button>
        </Step>
        <Step n={4} title="Connect a channel (optional)" {...f.steps[3]!}>
          <p>Get approvals and run tasks from Slack, Telegram, or WhatsApp — and control agents from your phone.</p>
          <TabLink tab="channels">Connect channels</TabLink>
        </Step>
      </ol>
    </section>
  );
}

export default SetupChecklist;
