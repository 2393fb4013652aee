// How three services of the back end work; no controls.
export function AiIntelligenceSection() {
  return (
    <section className="settings-section" aria-labelledby="ai-intelligence-heading">
      <div className="settings-row">
        <h2 id="ai-intelligence-heading">AI Intelligence</h2>
        <span className="settings-badge" data-tone="none">
          Claude Code-inspired
        </span>
      </div>
      <p className="settings-lead">Advanced features inspired by Claude Code: automatic risk classification, smart memory selection, and background memory consolidation.</p>
      <div className="settings-feature">
        <div>
          <div className="settings-row">
            <strong>Task Risk Classifier</strong>
            <span className="settings-badge" data-tone="good">
              Active
            </span>
          </div>
          <p className="settings-muted">3-stage pipeline: safe allowlist → heuristic patterns → default. Blocks dangerous operations (rm -rf, force push, production deploy).</p>
        </div>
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
      </div>
      <div className="settings-feature">
        <div>
          <div className="settings-row">
            <strong>Smart Memory Selection</strong>
            <span className="settings-badge" data-tone="good">
              Active
            </span>
          </div>
          <p className="settings-muted">Uses Claude Haiku to pick the 5 most relevant Obsidian notes per task instead of loading all files. Requires Obsidian + API key.</p>
        </div>
        <span className="settings-muted">Auto-enabled with Obsidian</span>
      </div>
      <div className="settings-feature">
        <div>
          <div className="settings-row">
            <strong>Auto-Dream</strong>
            <span className="settings-badge" data-tone="none">
              24h cycle
            </span>
          </div>
          <p className="settings-muted">Background memory consolidation. Reviews completed tasks every 24h, extracts patterns/decisions/errors, and posts a learning summary.</p>
        </div>
        <span className="settings-muted">Runs automatically</span>
      </div>
      <div className="settings-note">
        <strong>How Auto-Dream works</strong>
        <ol>
          <li>
            <strong>Orient</strong> — Reviews recently completed tasks
          </li>
          <li>
            <strong>Gather</strong> — Extracts decisions, errors, patterns from chat
          </li>
          <li>
            <strong>Consolidate</strong> — LLM summarizes into structured learnings
          </li>
          <li>
            <strong>Prune</strong> — Cleans up old/duplicate entries
          </li>
        </ol>
      </div>
    </section>
  );
}
