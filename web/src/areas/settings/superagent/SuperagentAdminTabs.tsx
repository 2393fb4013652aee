import { useState, type ReactNode } from "react";
import { superagentCli } from "../../../frame/desktop";
import { Button, Tabs } from "../../../frame/design";
import { formatBytes, updateVerdict } from "./superagentModel";
import { useRuntimeRead } from "./useRuntimeRead";

// Four read-only views of the installed runtime. Only the selected tab is
// mounted, so each reads afresh every time it is chosen.

const DEFAULT_CONFIG_PATH = "~/.druvo-superagent/home/config.yaml";

function Reading({ text }: { text: string }) {
  return (
    <p className="settings-muted superagent-reading">
      <span className="superagent-spinner" aria-hidden="true" /> {text}
    </p>
  );
}

function ReadError({ text }: { text: string }) {
  return <pre className="superagent-error">{text}</pre>;
}

function Collapsed({ title, children }: { title: ReactNode; children: ReactNode }) {
  return (
    <details className="superagent-details">
      <summary>{title}</summary>
      <pre className="superagent-log">{children}</pre>
    </details>
  );
}

function SuperagentConfigTab() {
  const read = useRuntimeRead(() => Promise.all([superagentCli.configShow(), superagentCli.configPath()]));
  if (read.loading) return <Reading text="Reading config…" />;
  if (read.error !== null) return <ReadError text={read.error} />;
  const [entries, path] = read.value!;
  if (entries.length === 0) {
    return (
      <p className="settings-muted">
        Couldn't parse <code className="settings-code">hermes config show</code>. Open the file directly:{" "}
        <code className="settings-code">{path ?? DEFAULT_CONFIG_PATH}</code>
      </p>
    );
  }
  return (
    <div>
      {path && (
        <p className="settings-muted">
          Config file: <code className="settings-code">{path}</code>
        </p>
      )}
      <dl className="superagent-config">
        {entries.map((e, i) => (
          <div key={`${e.key}-${i}`}>
            <dt>{e.key}</dt>
            <dd>{e.value}</dd>
          </div>
        ))}
      </dl>
      <p className="settings-muted">
        Read-only view of Hermes's own config. Editing is in Tier 2; for now use <code className="settings-code">hermes config edit</code> in a terminal.
      </p>
    </div>
  );
}

function SuperagentStorageTab({ installPath }: { installPath: string }) {
  const read = useRuntimeRead(() => Promise.all([superagentCli.storageInfo(), superagentCli.sessionsStats().catch(() => ({ raw: "" }))]));
  if (read.loading) return <Reading text="Inspecting storage…" />;
  if (read.error !== null) return <ReadError text={read.error} />;
  const [info, stats] = read.value!;
  if (!info) return null;
  const rows = [
    { label: "Sessions DB (SQLite + FTS5)", path: `${info.home_path}/state.db`, bytes: info.sessions_db_bytes },
    { label: "MEMORY.md (agent notes)", path: `${info.home_path}/memories/MEMORY.md`, bytes: info.memory_md_bytes },
    { label: "USER.md (user profile)", path: `${info.home_path}/memories/USER.md`, bytes: info.user_md_bytes },
  ];
  return (
    <div>
      <table className="settings-table">
        <tbody>
          {rows.map((r) => (
            <tr key={r.label}>
              <td>{r.label}</td>
              <td className="superagent-path" title={r.path}>
                {r.path}
              </td>
              <td>{formatBytes(r.bytes)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {stats.raw !== "" && (
        <Collapsed
          title={
            <>
              <code className="settings-code">hermes sessions stats</code> output
            </>
          }
        >
          {stats.raw}
        </Collapsed>
      )}
      <p className="settings-muted">
        Install root: <code className="settings-code">{installPath || info.install_path}</code>
      </p>
    </div>
  );
}

function SuperagentUpdateTab({ onReinstall }: { onReinstall(): void }) {
  const read = useRuntimeRead(() => superagentCli.updateCheck());
  const check = read.value;
  return (
    <div>
      <div className="settings-row">
        <Button disabled={read.loading} onClick={read.again}>
          {read.loading ? "Checking…" : "Re-check"}
        </Button>
        {!read.loading && check?.upToDate === false && (
          <Button kind="primary" onClick={onReinstall}>
            Reinstall to upgrade
          </Button>
        )}
      </div>
      {read.loading && <Reading text="Checking…" />}
      {!read.loading && read.error !== null && <ReadError text={read.error} />}
      {!read.loading && read.error === null && check && (
        <>
          <p data-testid="superagent-update-verdict">{updateVerdict(check)}</p>
          {check.raw !== "" && <Collapsed title="Raw output">{check.raw}</Collapsed>}
        </>
      )}
    </div>
  );
}

function SuperagentGatewayTab() {
  const read = useRuntimeRead(() => superagentCli.gatewayStatus());
  if (read.loading) return <Reading text="Reading gateway state…" />;
  if (read.error !== null) return <ReadError text={read.error} />;
  const gateway = read.value!;
  return (
    <div>
      {gateway.activePlatforms.length === 0 ? (
        <p className="settings-muted">
          No active messaging platforms. Gateway setup ships in Tier 2 of the Duvoviride UX plan; for now use{" "}
          <code className="settings-code">hermes gateway setup</code> in a terminal.
        </p>
      ) : (
        <div className="settings-row">
          {gateway.activePlatforms.map((p) => (
            <span key={p} className="settings-badge" data-tone="good">
              {p.charAt(0).toUpperCase() + p.slice(1)}
            </span>
          ))}
        </div>
      )}
      <Collapsed
        title={
          <>
            <code className="settings-code">hermes gateway status</code> output
          </>
        }
      >
        {gateway.raw !== "" ? gateway.raw : "(empty)"}
      </Collapsed>
    </div>
  );
}

const tabs = ["Config", "Storage", "Update", "Gateway"] as const;
type TabName = (typeof tabs)[number];

export function SuperagentAdminTabs({ installPath, onReinstall }: { installPath: string; onReinstall(): void }) {
  const [tab, setTab] = useState<TabName>("Config");
  return (
    <div className="superagent-tabs">
      <Tabs
        label="Duvoviride runtime"
        className="settings-row"
        tabs={tabs.map((t) => ({ id: t, label: t }))}
        tabProps={(chosen) => ({ selected: chosen })}
        selected={tab}
        onSelect={setTab}
        panelClassName="superagent-tab-body"
      >
        {tab === "Config" && <SuperagentConfigTab />}
        {tab === "Storage" && <SuperagentStorageTab installPath={installPath} />}
        {tab === "Update" && <SuperagentUpdateTab onReinstall={onReinstall} />}
        {tab === "Gateway" && <SuperagentGatewayTab />}
      </Tabs>
    </div>
  );
}
