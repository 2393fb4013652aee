import type { ReactNode } from "react";

// How three services of the back end work; no controls.

function Feature({ name, badge, badgeTone, text, aside }: { name: string; badge: string; badgeTone: "good" | "none"; text: string; aside: ReactNode }) {
  return (
    <div className="settings-feature">
      <div>
        <div className="settings-row">
          <strong>{name}</strong>
          <span className="settings-badge" data-tone={badgeTone}>
            {badge}
          </span>
        </div>
        <p className="settings-muted">{text}</p>
      </div>
      {aside}
    </div>
  );
}

const dreamSteps: ReadonlyArray<[string, string]> = [
  ["Orient", "— Reviews recently completed tasks"],
  ["Gather", "— Extracts decisions, errors, patterns from chat"],
  ["Consolidate", "— LLM summarizes into structured learnings"],
  ["Prune", "— Cleans up old/duplicate entries"],
];

export function AiIntelligenceSection() {
  return (
    <section className="settings-section" aria-labelledby="ai-intelligence-heading">
      <div className="settings-row">
        <h2 id="ai-intelligence-heading">AI Intelligence</h2>
        <span className="settings-badge" data-tone="none">
          Claude Code-inspired
        </span>
      </div>
      <p className="settings-lead">
        Advanced features inspired by Claude Code: automatic risk classification, smart memory selection, and background memory consolidation.
      </p>
      <Feature
        name="Task Risk Classifier"
        badge="Active"
        badgeTone="good"
        text="3-stage pipeline: safe allowlist → heuristic patterns → default. Blocks dangerous operations (rm -rf, force push, production deploy)."
        aside={
          <div className="settings-row">
            <span className="settings-badge" data-tone="good">
              Safe
            </span>
            <span className="settings-badge" data-tone="warn">
              Review
            </span>
            <span className="settings-badge" data-tone="bad">
              Dangerous
            </span>
          </div>
        }
      />
      <Feature
        name="Smart Memory Selection"
        badge="Active"
        badgeTone="good"
        text="Uses Claude Haiku to pick the 5 most relevant Obsidian notes per task instead of loading all files. Requires Obsidian + API key."
        aside={<span className="settings-muted">Auto-enabled with Obsidian</span>}
      />
      <Feature
        name="Auto-Dream"
        badge="24h cycle"
        badgeTone="none"
        text="Background memory consolidation. Reviews completed tasks every 24h, extracts patterns/decisions/errors, and posts a learning summary."
        aside={<span className="settings-muted">Runs automatically</span>}
      />
      <div className="settings-note">
        <strong>How Auto-Dream works</strong>
        <ol>
          {dreamSteps.map(([step, what]) => (
            <li key={step}>
              <strong>{step}</strong> {what}
            </li>
          ))}
        </ol>
      </div>
    </section>
  );
}
