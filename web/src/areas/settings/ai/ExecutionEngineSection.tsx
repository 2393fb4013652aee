import type { AIKeyArgument } from "../../../frame/backend";
import { OptionCard } from "../common/OptionCard";
import { useOpenCodeEndpoint } from "../common/openCodeEndpoint";
import { OutsideLink } from "../../../frame/page";
import { Button, TextField } from "../../../frame/design";
import { showFlagOf, switchProvider } from "./aiForm";
import { hostOf } from "./aiModel";
import { aiProviderKeys, aiProviders, modelCatalog, type AiProviderKey } from "./catalog";
import type { AiSettings } from "./useAiSettings";

const KEY_IS_SET = "Key is set (enter new to change)";

const keylessNotes: Readonly<Record<string, { title: string; text: string; command: string }>> = {
  ollama: {
    title: "No API key needed",
    text: "Ollama runs models locally on your machine. Make sure Ollama is installed and running.",
    command: "ollama serve && ollama pull llama3.2",
  },
  "claude-max": {
    title: "No API key needed",
    text: "Claude Max uses your local Claude CLI installation with your subscription. Make sure you have the Claude CLI installed and authenticated.",
    command: "claude --version",
  },
  "codex-orchestrator": {
    title: "Codex Orchestrator (codex-agent CLI)",
    text: "Uses the codex-agent CLI to run tasks in tmux sessions. Make sure codex-orchestrator is installed.",
    command: "npm install -g codex-orchestrator",
  },
  opencode: {
    title: "OpenCode — Open Source AI CLI",
    text: "An open-source Go CLI for AI-powered coding. Self-hosted and fully open.",
    command: "go install github.com/opencode-ai/opencode@latest",
  },
};

function KeyInput({ s, argument, placeholder, label }: { s: AiSettings; argument: AIKeyArgument; placeholder: string; label: string }) {
  const flag = showFlagOf(argument);
  const shown = s.form.show[flag];
  return (
    <div className="settings-row">
      <TextField
        hideLabel
        fieldClassName="settings-key-input"
        type={shown ? "text" : "password"}
        label={label}
        autoComplete="off"
        spellCheck={false}
        placeholder={placeholder}
        value={s.form.keys[argument]}
        onChange={(e) => {
          const text = e.target.value;
          s.setForm((f) => ({ ...f, keys: { ...f.keys, [argument]: text } }));
        }}
      />
      <Button onClick={() => s.setForm((f) => ({ ...f, show: { ...f.show, [flag]: !f.show[flag] } }))}>{shown ? "Hide" : "Show"}</Button>
    </div>
  );
}

function ProviderKeyField({ s, entry }: { s: AiSettings; entry: AiProviderKey }) {
  const stored = s.config?.[entry.flag] === true;
  return (
    <div className="settings-field">
      <label className="settings-label">{entry.label}</label>
      <KeyInput s={s} argument={entry.argument} label={entry.label} placeholder={stored ? KEY_IS_SET : entry.placeholder} />
      <p className="settings-muted">
        Get your API key from{" "}
        <OutsideLink className="settings-link" href={entry.keyPage}>
          {hostOf(entry.keyPage)}
        </OutsideLink>
        {entry.provider === "minimax" && " — ~7x cheaper than Claude Sonnet for log review & triage tasks."}
      </p>
    </div>
  );
}

function OpenCodeEndpointField() {
  const endpoint = useOpenCodeEndpoint();
  return (
    <TextField
      fieldClassName="settings-field"
      id="ai-opencode-endpoint"
      label="Endpoint URL (optional)"
      placeholder="http://localhost:3100"
      value={endpoint.value}
      onChange={(e) => endpoint.setValue(e.target.value)}
      onBlur={() => void endpoint.save()}
    />
  );
}

function KeylessNote({ provider }: { provider: string }) {
  const note = keylessNotes[provider];
  if (!note) return null;
  return (
    <div className="settings-note">
      <strong>{note.title}</strong>
      <p>{note.text}</p>
      <code className="settings-code">{note.command}</code>
      {provider === "opencode" && <OpenCodeEndpointField />}
    </div>
  );
}

function currentLine(s: AiSettings): string {
  const c = s.config;
  if (!c) return "";
  return `Current: ${c.provider ?? ""}${c.hasAnthropicKey ? " (Anthropic key set)" : ""}${c.hasOpenAIKey ? " (OpenAI key set)" : ""}${c.hasMiniMaxKey ? " (Minimax key set)" : ""}`;
}

export function ExecutionEngineSection({ s }: { s: AiSettings }) {
  const { form, frame } = s;
  const keyEntry = aiProviderKeys.find((k) => k.provider === form.provider);
  const models = modelCatalog[form.provider] ?? [];
  return (
    <section className="settings-section" aria-labelledby="ai-engine-heading">
      <h2 id="ai-engine-heading">Execution Engine</h2>
      <p className="settings-lead">Choose how your agents run and which AI models they use.</p>
      <h3>Provider</h3>
      <div className="settings-grid settings-grid-3" role="group" aria-label="Provider">
        {aiProviders.map((p) => (
          <OptionCard
            key={p.id}
            selected={form.provider === p.id}
            check
            recommended={p.id === "claude-max"}
            icon={p.mark}
            title={p.title}
            description={p.description}
            onClick={() => s.setForm((f) => switchProvider(f, p.id))}
          />
        ))}
      </div>
      {s.config && <p className="settings-muted">{currentLine(s)}</p>}
      {keyEntry ? <ProviderKeyField s={s} entry={keyEntry} /> : <KeylessNote provider={form.provider} />}
      {models.length > 0 && (
        <>
          <h3>
            Default Model <span className="settings-muted">(agents inherit this unless overridden)</span>
          </h3>
          <div className={`settings-grid ${models.length > 3 ? "settings-grid-4" : "settings-grid-3"}`} role="group" aria-label="Default Model">
            {models.map((m) => (
              <button
                key={m.id}
                type="button"
                className="settings-model-card"
                aria-pressed={form.defaultModel === m.id}
                onClick={() => s.setForm((f) => ({ ...f, defaultModel: m.id }))}
              >
                <strong>{m.label}</strong>
                {m.recommended && (
                  <span className="settings-badge" data-tone="good">
                    Default
                  </span>
                )}
                <small>{m.description}</small>
              </button>
            ))}
          </div>
          <p className="settings-muted">Override per agent in Agents → Config tab. Lead agents may use a stronger model, interns a lighter one.</p>
        </>
      )}
      {form.provider !== "minimax" && (
        <div className="settings-note">
          <strong>Cost Optimization</strong>
          <p>Add a Minimax API key to use cheaper models for log review &amp; triage</p>
          <KeyInput
            s={s}
            argument="minimaxApiKey"
            label="Minimax API key for cost optimization"
            placeholder={s.config?.hasMiniMaxKey ? "Minimax key set (enter new to change)" : "Minimax API key (eyJhbGciOi...)"}
          />
        </div>
      )}
      <div className="settings-row settings-actions">
        <Button kind="primary" disabled={frame.saving || s.config === undefined} onClick={() => void s.saveAi()}>
          {frame.saving ? "Saving..." : "Save AI Settings"}
        </Button>
        <Button disabled={frame.testing} onClick={() => void s.testAi()}>
          {frame.testing ? "Testing..." : "Test Connection"}
        </Button>
      </div>
    </section>
  );
}
