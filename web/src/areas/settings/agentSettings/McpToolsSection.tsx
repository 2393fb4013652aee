import { useCallback, useState } from "react";
import type { McpMaskedValue, McpServerConfig } from "../../../frame/backend";
import { Button, TextField, Checkbox } from "../../../frame/design";
import { useAiForm } from "../ai/useAiSettings";
import { useTabForm } from "../common/settingsFrame";
import {
  addCustomServer,
  addPreset,
  addVariable,
  argsFromText,
  argsText,
  isMaskMarker,
  maskedByName,
  mcpServerPresets,
  patchEntry,
  removeEntry,
  removeVariable,
  storedValue,
  testMcpEntry,
  typedValue,
  type TestResult,
} from "../ai/mcpToolsModel";

// "Agent Tools (MCP)": the MCP launch entries of the AI configuration,
// edited in the page's AI form and saved with "Save AI Settings". Test
// results are kept by entry id with the page, until the page is left.

interface TestState {
  testingId: string | null;
  results: Record<string, TestResult>;
}

const TESTS_FORM = "agents.mcpTests";
const initialTests = (): TestState => ({ testingId: null, results: {} });
const TEST_DELAY_MS = 500;

/** The arguments field: the text as typed while it has focus, the stored arguments joined by ", " otherwise. */
function ArgsField({ args, onChange }: { args: string[]; onChange(args: string[]): void }) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <TextField
      hideLabel
      label="Args (comma-separated)"
      placeholder="@package/server, --port, 3000"
      value={draft ?? argsText(args)}
      onFocus={() => setDraft(argsText(args))}
      onBlur={() => setDraft(null)}
      onChange={(e) => {
        setDraft(e.target.value);
        onChange(argsFromText(e.target.value));
      }}
    />
  );
}

function EnvLine({
  name,
  value,
  stored,
  onChange,
  onRemove,
}: {
  name: string;
  value: string | McpMaskedValue;
  stored: boolean;
  onChange(text: string): void;
  onRemove(): void;
}) {
  const masked = isMaskMarker(value);
  return (
    <div className="mcp-env-line">
      <span className="mcp-env-name" title={name}>
        {name}
      </span>
      <TextField
        hideLabel
        label={name}
        type={masked || stored || maskedByName(name) ? "password" : "text"}
        autoComplete="off"
        placeholder={masked ? "(stored — paste to replace)" : `Enter ${name}...`}
        value={masked ? "" : value}
        onChange={(e) => onChange(e.target.value)}
      />
      <Button title="Remove variable" aria-label={`Remove variable ${name}`} onClick={onRemove}>
        x
      </Button>
    </div>
  );
}

export function McpToolsSection() {
  const { config, form, setForm } = useAiForm();
  const [tests, setTests] = useTabForm(TESTS_FORM, initialTests);
  const list = form.mcpServers;
  const setList = useCallback(
    (change: (list: McpServerConfig[]) => McpServerConfig[]) => setForm((f) => ({ ...f, mcpServers: change(f.mcpServers) })),
    [setForm],
  );
  const stored = config?.mcpServers;

  const runTest = (entry: McpServerConfig) => {
    const snapshot = { ...entry, args: [...entry.args] };
    setTests((t) => ({ ...t, testingId: entry.id }));
    window.setTimeout(() => {
      setTests((t) => ({
        testingId: t.testingId === entry.id ? null : t.testingId,
        results: { ...t.results, [entry.id]: testMcpEntry(snapshot) },
      }));
    }, TEST_DELAY_MS);
  };

  const askVariable = (entry: McpServerConfig) => {
    const name = window.prompt("Variable name (e.g. DATABASE_URL):");
    setList((l) => l.map((e) => (e.id === entry.id ? addVariable(e, name) : e)));
  };

  return (
    <section className="settings-section" data-testid="mcp-tools-section">
      <h2>Agent Tools (MCP)</h2>
      <p className="settings-lead">Give agents access to external tools and data sources via Model Context Protocol servers.</p>
      <div className="settings-row">
        {mcpServerPresets.map((preset) => {
          const added = list.some((e) => e.id === preset.id);
          return (
            <Button key={preset.id} className="mcp-preset" data-added={added} disabled={added} onClick={() => setList((l) => addPreset(l, preset))}>
              {added ? `${preset.name} (added)` : preset.name}
            </Button>
          );
        })}
        <Button onClick={() => setList((l) => addCustomServer(l, Date.now()))}>+ Custom Server</Button>
      </div>

      <div className="mcp-entries">
        {list.map((entry) => {
          const result = tests.results[entry.id];
          const env = entry.env ? Object.entries(entry.env) : [];
          return (
            <div key={entry.id} className="mcp-entry" data-testid={`mcp-entry-${entry.id}`}>
              <div className="settings-row">
                <span className="mcp-dot" data-on={entry.enabled} aria-hidden="true" />
                <TextField
                  hideLabel
                  label="Server name"
                  fieldClassName="mcp-name"
                  placeholder="Server name"
                  value={entry.name}
                  onChange={(e) => setList((l) => patchEntry(l, entry.id, { name: e.target.value }))}
                />
                <Checkbox
                  className="settings-row"
                  checked={entry.enabled}
                  onChange={(checked) => setList((l) => patchEntry(l, entry.id, { enabled: checked }))}
                  label="Enabled"
                />
                <Button disabled={tests.testingId === entry.id} onClick={() => runTest(entry)}>
                  {tests.testingId === entry.id ? "Testing..." : "Test"}
                </Button>
                <Button onClick={() => setList((l) => removeEntry(l, entry.id))}>Remove</Button>
              </div>
              <div className="mcp-launch">
                <TextField
                  fieldClassName="settings-field"
                  label="Command"
                  placeholder="npx"
                  value={entry.command}
                  onChange={(e) => setList((l) => patchEntry(l, entry.id, { command: e.target.value }))}
                />
                <label className="settings-field">
                  <span className="settings-label">Args (comma-separated)</span>
                  <ArgsField args={entry.args} onChange={(args) => setList((l) => patchEntry(l, entry.id, { args }))} />
                </label>
              </div>
              {env.length > 0 ? (
                <div className="mcp-env">
                  <span className="settings-label">Environment Variables</span>
                  {env.map(([name, value]) => {
                    const wasStored = storedValue(stored, entry.id, name);
                    return (
                      <EnvLine
                        key={name}
                        name={name}
                        value={value}
                        stored={wasStored}
                        onChange={(text) =>
                          setList((l) => l.map((e) => (e.id === entry.id ? { ...e, env: { ...e.env, [name]: typedValue(text, wasStored) } } : e)))
                        }
                        onRemove={() => setList((l) => l.map((e) => (e.id === entry.id ? removeVariable(e, name) : e)))}
                      />
                    );
                  })}
                  <button type="button" className="settings-link" onClick={() => askVariable(entry)}>
                    + Add Variable
                  </button>
                </div>
              ) : (
                <button type="button" className="settings-link mcp-add-env" onClick={() => askVariable(entry)}>
                  + Add Environment Variables
                </button>
              )}
              {result && (
                <p className="mcp-result" data-success={result.success}>
                  <span className="mcp-dot" data-on={result.success} data-bad={!result.success} aria-hidden="true" /> {result.message}
                </p>
              )}
            </div>
          );
        })}
      </div>
      {list.length > 0 && <p className="settings-muted">MCP servers are saved with AI settings. Enabled servers are passed to Claude via --mcp-config.</p>}
    </section>
  );
}
