import { useState } from "react";
import { toast } from "sonner";
import { api, type McpCatalogEntry, type McpOrgConfig, runCall, useCall, useMutation, useQuery } from "../../../frame/backend";
import { Button, Select, TextField, askToConfirm } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import {
  callSummary,
  catalogGroups,
  configsByCatalogId,
  customServerArgs,
  fieldView,
  initialCustomServer,
  toggleStep,
  transportLine,
  type CustomServerForm,
} from "./mcpCatalogModel";
import { launchConfirmText, launchLine } from "../ai/mcpToolsModel";
import "../settings.css";
import "./agents.css";

// "Integrations (MCP)": the service's MCP catalogue, enabled server by server
// with the credentials each needs, and custom servers. Typed credentials
// live only here until saved; stored ones are never shown.

type Typed = Record<string, Record<string, string>>;

function ConfigureForm({
  entry,
  config,
  typed,
  busy,
  onType,
  onSave,
  onRemove,
}: {
  entry: McpCatalogEntry;
  config: McpOrgConfig | undefined;
  typed: Record<string, string>;
  busy: boolean;
  onType(key: string, value: string): void;
  onSave(): void;
  onRemove(): void;
}) {
  return (
    <div className="mcp-form" data-testid={`mcp-form-${entry.id}`}>
      <p className="mcp-mono">
        {transportLine(entry)}
        {entry.upstreamRepo && (
          <>
            {" · "}
            <OutsideLink className="settings-link" href={entry.upstreamRepo}>
              docs ↗
            </OutsideLink>
          </>
        )}
      </p>
      {entry.authMode === "oauth" && (
        <p className="settings-muted">OAuth ({entry.oauthProvider}) — the agent will redirect you to authorize on first use. No keys to paste here.</p>
      )}
      {entry.envVars.map((v) => {
        const view = fieldView(v, config?.env?.[v.key]);
        return (
          <div key={v.key} className="settings-field">
            <span className="settings-label">
              {v.label}
              {v.helpUrl && (
                <>
                  {" "}
                  <OutsideLink className="settings-link" href={v.helpUrl}>
                    where to find this ↗
                  </OutsideLink>
                </>
              )}
            </span>
            <TextField
              hideLabel
              label={v.label}
              type={view.masked ? "password" : "text"}
              autoComplete="off"
              placeholder={view.placeholder}
              value={typed[v.key] ?? ""}
              onChange={(e) => onType(v.key, e.target.value)}
            />
            {view.preview && <small className="settings-muted mcp-mono">{view.preview}</small>}
          </div>
        );
      })}
      <div className="settings-row settings-actions">
        <Button kind="primary" disabled={busy} onClick={onSave}>
          {config?.enabled ? "Save" : "Enable"}
        </Button>
        {config?.enabled && (
          <Button disabled={busy} onClick={onRemove}>
            Remove
          </Button>
        )}
        {config?.lastError && <span className="mcp-error">{config.lastError}</span>}
      </div>
    </div>
  );
}

function CustomServer() {
  const enable = useMutation(api.mcpServers.enable);
  const [form, setForm] = useState<CustomServerForm>(initialCustomServer);
  const { busy: adding, run } = useCall();
  const set = (patch: Partial<CustomServerForm>) => setForm((f) => ({ ...f, ...patch }));

  const add = async () => {
    const args = customServerArgs(form);
    if (!args) {
      toast.error("Name required");
      return;
    }
    // A command every agent computer will start is confirmed first.
    if ("customCommand" in args && !(await askToConfirm(launchConfirmText([launchLine(args.customCommand ?? "", args.customArgs ?? [])])))) return;
    const added = await run(() => enable(args), { fallback: "Could not add", success: "Custom MCP server added" });
    if (added.ok) setForm(initialCustomServer());
  };

  return (
    <div className="mcp-custom">
      <h3>Custom MCP server</h3>
      <p className="settings-muted">
        Have an MCP server that isn't in the catalog? Paste a name and URL (or a stdio command) and it'll show up as a tool for your agents.
      </p>
      <div className="settings-row">
        <TextField
          hideLabel
          label="Display name"
          fieldClassName="mcp-grow"
          placeholder="Display name (e.g. Internal Wiki MCP)"
          value={form.name}
          onChange={(e) => set({ name: e.target.value })}
        />
        <Select hideLabel label="Transport" value={form.transport} onChange={(e) => set({ transport: e.target.value as CustomServerForm["transport"] })}>
          <option value="streamable-http">streamable-http</option>
          <option value="stdio">stdio</option>
        </Select>
      </div>
      <div className="settings-row">
        {form.transport === "streamable-http" ? (
          <TextField
            hideLabel
            label="URL"
            fieldClassName="mcp-grow"
            placeholder="https://wiki.example.com/mcp"
            value={form.url}
            onChange={(e) => set({ url: e.target.value })}
          />
        ) : (
          <>
            <TextField
              hideLabel
              label="Command"
              placeholder="Command (npx, uvx, python, …)"
              value={form.command}
              onChange={(e) => set({ command: e.target.value })}
            />
            <TextField
              hideLabel
              label="Arguments"
              fieldClassName="mcp-grow"
              placeholder="args (space-separated)"
              value={form.args}
              onChange={(e) => set({ args: e.target.value })}
            />
          </>
        )}
        <Button kind="primary" disabled={adding} onClick={() => void add()}>
          Add custom server
        </Button>
      </div>
    </div>
  );
}

export function McpServersPanel() {
  const catalog = useQuery(api.mcpServers.listCatalog, {});
  const configs = useQuery(api.mcpServers.listForOrg, {});
  const enable = useMutation(api.mcpServers.enable);
  const update = useMutation(api.mcpServers.update);
  const disable = useMutation(api.mcpServers.disable);
  const remove = useMutation(api.mcpServers.remove);
  const [search, setSearch] = useState("");
  const [openId, setOpenId] = useState<string | null>(null);
  const [typed, setTyped] = useState<Typed>({});
  const [busyId, setBusyId] = useState<string | null>(null);

  const byCatalogId = configsByCatalogId(configs ?? []);

  const withBusy = async (id: string, call: () => Promise<unknown>) => {
    setBusyId(id);
    try {
      await call();
    } finally {
      setBusyId((b) => (b === id ? null : b));
    }
  };

  const toggle = (entry: McpCatalogEntry) => {
    const config = byCatalogId.get(entry.id);
    const step = toggleStep(config);
    if (step === "configure") {
      setOpenId(entry.id);
      return;
    }
    void withBusy(entry.id, () =>
      step === "disable"
        ? runCall(() => disable({ configId: config!._id }), { fallback: "Could not toggle", success: `${entry.name} disabled` })
        : runCall(() => update({ configId: config!._id, enabled: true }), { fallback: "Could not toggle", success: `${entry.name} enabled` }),
    );
  };

  const save = (entry: McpCatalogEntry) => {
    const config = byCatalogId.get(entry.id);
    const env = { ...(typed[entry.id] ?? {}) };
    void withBusy(entry.id, async () => {
      const saved = await runCall(() => (config ? update({ configId: config._id, enabled: true, env }) : enable({ catalogId: entry.id, env })), {
        fallback: "Could not save",
        success: `${entry.name} saved`,
      });
      if (!saved.ok) return;
      setOpenId((o) => (o === entry.id ? null : o));
      setTyped(({ [entry.id]: _saved, ...rest }) => rest);
    });
  };

  const removeConfig = async (entry: McpCatalogEntry) => {
    const config = byCatalogId.get(entry.id);
    if (!config || !(await askToConfirm(`Remove ${entry.name}? Stored env values will be deleted.`))) return;
    void withBusy(entry.id, () => runCall(() => remove({ configId: config._id }), { fallback: "Could not remove", success: `${entry.name} removed` }));
  };

  return (
    <section className="settings-section settings-accents" id="mcp-catalog-panel" data-testid="mcp-catalog-panel">
      <h2>Integrations (MCP)</h2>
      {catalog === undefined ? (
        <p className="settings-muted">Loading catalog…</p>
      ) : (
        <>
          <p className="settings-lead">
            Connect your tools as <code className="settings-code">MCP</code> servers so the agents can read and write across Notion, GitHub, Slack, your
            warehouse, and more — directly during a task run. Enable the ones you want, paste the credentials, and they'll show up as tools to every agent in
            your workspace.
          </p>
          <TextField
            hideLabel
            label="Search integrations"
            className="mcp-search"
            placeholder="Search integrations…"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          {catalogGroups(catalog, search).map((group) => (
            <div key={group.key} className="mcp-group">
              <h3>{group.heading}</h3>
              <div className="mcp-cards">
                {group.entries.map((entry) => {
                  const config = byCatalogId.get(entry.id);
                  const calls = callSummary(config);
                  const open = openId === entry.id;
                  return (
                    <div key={entry.id} className="mcp-card-wrap">
                      <article className="mcp-card" data-enabled={config?.enabled === true} data-testid={`mcp-card-${entry.id}`} aria-label={entry.name}>
                        <div className="mcp-card-text">
                          <div className="settings-row">
                            <span aria-hidden="true">{entry.iconEmoji}</span>
                            <strong>{entry.name}</strong>
                            {config?.enabled && (
                              <span className="settings-badge" data-tone="good">
                                enabled
                              </span>
                            )}
                            <span className="settings-badge mcp-status" data-status={entry.status}>
                              {entry.status}
                            </span>
                          </div>
                          <p className="mcp-description">{entry.description}</p>
                          {calls && (
                            <p className="mcp-mono">
                              {calls.text}
                              {calls.lastError && <span className="mcp-error"> · last error</span>}
                            </p>
                          )}
                        </div>
                        <div className="mcp-card-actions">
                          <Button disabled={busyId === entry.id} onClick={() => toggle(entry)}>
                            {config?.enabled ? "Disable" : "Enable"}
                          </Button>
                          <Button onClick={() => setOpenId(open ? null : entry.id)}>{open ? "Hide" : "Configure"}</Button>
                        </div>
                      </article>
                      {open && (
                        <ConfigureForm
                          entry={entry}
                          config={config}
                          typed={typed[entry.id] ?? {}}
                          busy={busyId === entry.id}
                          onType={(key, value) => setTyped((t) => ({ ...t, [entry.id]: { ...(t[entry.id] ?? {}), [key]: value } }))}
                          onSave={() => save(entry)}
                          onRemove={() => removeConfig(entry)}
                        />
                      )}
                    </div>
                  );
                })}
              </div>
            </div>
          ))}
          <CustomServer />
        </>
      )}
    </section>
  );
}
