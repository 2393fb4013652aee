import { useState } from "react";
import { toast } from "sonner";
import { api, type DeepIntegration, type DeepIntegrationConfig, runCall, type CallResult, useMutation, useQuery } from "../../../frame/backend";
import { OutsideLink } from "../../../frame/page";
import { Button, TextField, Checkbox } from "../../../frame/design";
import { circuitTripped, costTone, deepCategoryLabel, isConnected, usageLine } from "./deepModel";
import "../integrations/hub.css";
import "./deepIntegrations.css";

// The "Deep Integrations" tab: each deep integration with its connection,
// usage, circuit state and verbs, which can be switched off one by one.

const localTime = (ms: number) => new Date(ms).toLocaleString();

function DeepCard({
  entry,
  config,
  busy,
  run,
}: {
  entry: DeepIntegration;
  config?: DeepIntegrationConfig;
  busy: boolean;
  run(call: () => Promise<CallResult<unknown>>): Promise<boolean>;
}) {
  const connect = useMutation(api.deepIntegrations.connect);
  const disable = useMutation(api.deepIntegrations.disable);
  const remove = useMutation(api.deepIntegrations.remove);
  const toggleTool = useMutation(api.deepIntegrations.toggleTool);
  const [key, setKey] = useState("");
  const [showTools, setShowTools] = useState(false);
  const connected = isConnected(config);

  const onConnect = async () => {
    const byKey = entry.authMode === "api-key";
    const apiKey = key.trim();
    if (byKey && apiKey === "") {
      toast.error(`Paste your ${entry.apiKeyEnvHint || "API key"} first.`);
      return;
    }
    const ok = await run(() =>
      runCall(() => connect(byKey ? { integrationId: entry.id, apiKey } : { integrationId: entry.id }), {
        fallback: `Failed to connect ${entry.name}.`,
        success: `${entry.name} connected.`,
      }),
    );
    if (ok) setKey("");
  };

  const simple = (call: () => Promise<unknown>, success: string | null, fallback: string) =>
    void run(() => runCall(call, { fallback, success: success ?? undefined }));

  return (
    <article className="hub-card deep-card" aria-label={entry.name} data-testid={`deep-card-${entry.id}`}>
      <div className="hub-card-head">
        <span aria-hidden="true">{entry.iconEmoji}</span>
        <div className="hub-card-title">
          <strong>{entry.name}</strong>
          <span className="settings-muted">{deepCategoryLabel(entry.category)}</span>
        </div>
        {connected && (
          <span className="settings-badge" data-tone="good">
            ✓ Connected
          </span>
        )}
        {circuitTripped(config, Date.now()) && (
          <span className="settings-badge" data-tone="bad">
            Circuit tripped
          </span>
        )}
      </div>
      <p className="settings-muted">{entry.description}</p>
      {connected && config && <p className="settings-muted">{usageLine(config, localTime)}</p>}
      <div className="settings-actions">
        {connected && config ? (
          <>
            <Button onClick={() => setShowTools(!showTools)}>{showTools ? "Hide tools" : "Show tools"}</Button>
            <Button onClick={() => simple(() => disable({ configId: config._id }), "Disabled. Re-connect to re-enable.", "Failed to disable.")}>Disable</Button>
            <Button onClick={() => simple(() => remove({ configId: config._id }), "Disconnected.", "Failed to disconnect.")}>Disconnect</Button>
          </>
        ) : entry.authMode === "api-key" ? (
          <>
            <TextField
              hideLabel
              label={`${entry.name} API key`}
              fieldClassName="settings-inline-field"
              type="password"
              autoComplete="off"
              placeholder={entry.apiKeyEnvHint || "API key"}
              value={key}
              onChange={(e) => setKey(e.target.value)}
            />
            <Button kind="primary" disabled={busy} onClick={() => void onConnect()}>
              {busy ? "Connecting…" : "Connect"}
            </Button>
          </>
        ) : (
          <p className="settings-muted">
            {entry.authMode === "oauth"
              ? "Requires OAuth — connect once in Settings → Integrations, then come back here."
              : "Requires Slack bot token — set up in Settings → Connected Channels."}
          </p>
        )}
      </div>
      {!connected && entry.credentialHelpUrl && (
        <OutsideLink className="settings-link" href={entry.credentialHelpUrl}>
          Get credential →
        </OutsideLink>
      )}
      {showTools && connected && config && (
        <div role="group" aria-label={`${entry.name} tools`}>
          <p className="hub-caption">Semantic tool surface ({entry.tools.length})</p>
          {entry.tools.map((t) => {
            const tone = costTone(t.costClass);
            return (
              <Checkbox
                key={t.name}
                className="deep-tool"
                checked={!config.disabledTools.includes(t.name)}
                onChange={(checked) => simple(() => toggleTool({ configId: config._id, toolName: t.name, disabled: !checked }), null, "Failed to update tool.")}
                label={
                  <>
                    <code className="settings-code">{t.name}</code>
                    {t.costClass && (
                      <span className="settings-badge" data-tone={tone}>
                        {t.costClass}
                      </span>
                    )}
                    {t.requiresApproval && (
                      <span className="settings-badge" data-tone="warn">
                        needs approval
                      </span>
                    )}
                    {t.experimental && (
                      <span className="settings-badge" data-tone="none">
                        experimental
                      </span>
                    )}
                    <span className="settings-muted">{t.description}</span>
                  </>
                }
              />
            );
          })}
        </div>
      )}
    </article>
  );
}

export default function DeepIntegrationsPanel() {
  const catalog = useQuery(api.deepIntegrations.listCatalog, {});
  const configs = useQuery(api.deepIntegrations.listForOrg, {});
  const [busy, setBusy] = useState<string | null>(null);
  if (catalog === undefined) return <p className="settings-muted">Loading deep integrations…</p>;

  const run = (id: string) => async (call: () => Promise<CallResult<unknown>>) => {
    setBusy(id);
    const result = await call();
    setBusy(null);
    return result.ok;
  };

  return (
    <section className="settings-section" aria-labelledby="deep-heading" data-testid="settings-deep-integrations">
      <h2 id="deep-heading">Deep Integrations</h2>
      <p className="settings-lead">
        Druvo-owned, multi-call orchestrations on top of the vendor APIs you actually use. Domain verbs like{" "}
        <code className="settings-code">find_failed_payments_last_30d</code> and <code className="settings-code">pipeline_health_check</code> — not generic
        CRUD. Distinct from the MCP catalog, which gives you the long-tail breadth.
      </p>
      <div className="deep-grid">
        {catalog.map((entry) => (
          <DeepCard
            key={entry.id}
            entry={entry}
            config={(configs ?? []).find((c) => c.integrationId === entry.id)}
            busy={busy === entry.id}
            run={run(entry.id)}
          />
        ))}
      </div>
      <p className="settings-muted">
        Each tool call is logged in <code className="settings-code">agentLogs</code> with{" "}
        <code className="settings-code">metadata.kind = "deep_integration_call"</code> — latency, API calls, and error class are recorded. Tools that fail
        repeatedly trip a per-org circuit breaker for 5 minutes.
      </p>
    </section>
  );
}
