import { useEffect, useState } from "react";
import { api, type Device, useMutation, useQuery, runCall } from "../../../frame/backend";
import { checkLocalExecutor, getLastHealth, DOWNLOAD_HOST } from "../../../frame/desktop";
import { OutsideLink } from "../../../frame/page";
import { Button, Empty, Select, TextField } from "../../../frame/design";
import { defaultsToSend, deviceStatus, isThisComputer, shownDefaults, statusTone, type DefaultsDraft } from "./computersModel";
import { deviceBackendOptions } from "./executionData";

// "Computers": the organisation's machines, each with its name, its own
// execution defaults, the default mark and pause; the row of the machine
// this page runs on is marked "This computer".

/** This computer's client id: the last health reply's, then one fresh check's. */
function useThisClientId(): string | null {
  const [clientId, setClientId] = useState<string | null>(() => getLastHealth()?.clientId ?? null);
  useEffect(() => {
    let current = true;
    void checkLocalExecutor().then(
      (health) => {
        if (current && health?.clientId) setClientId(health.clientId);
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, []);
  return clientId;
}

function BackendSelect({ label, value, onChange }: { label: string; value: string; onChange(value: string): void }) {
  return (
    <Select fieldClassName="settings-field" label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      {deviceBackendOptions.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </Select>
  );
}

function DeviceCard({
  device,
  thisComputer,
  renaming,
  setRenaming,
  draft,
  setDraft,
}: {
  device: Device;
  thisComputer: boolean;
  renaming: boolean;
  setRenaming(open: boolean): void;
  draft: DefaultsDraft | undefined;
  setDraft(d: DefaultsDraft): void;
}) {
  const rename = useMutation(api.devices.renameDevice);
  const saveDefaults = useMutation(api.devices.setExecutionDefaults);
  const setPreferred = useMutation(api.devices.setPreferredDevice);
  const togglePause = useMutation(api.devices.togglePause);
  const [name, setName] = useState(device.label ?? "");
  const clientId = device.clientId ?? "";
  const status = deviceStatus(device);
  const shown = shownDefaults(device.executionDefaults, draft);
  const change = (member: keyof DefaultsDraft, value: string) => setDraft({ ...shown, [member]: value });

  const saveName = async () => {
    const label = name.trim();
    if (label === "") return;
    const renamed = await runCall(() => rename({ clientId, label }), { fallback: "Rename failed", success: `Named “${label}”` });
    if (renamed.ok) setRenaming(false);
  };

  return (
    <li className="exec-device" data-this-computer={thisComputer} aria-label={device.label ?? clientId}>
      <div className="settings-row settings-spread">
        <div className="settings-row">
          <span className="exec-dot" data-tone={statusTone[status]} aria-hidden="true" />
          {renaming ? (
            <>
              <TextField
                hideLabel
                label="Computer name"
                autoFocus
                value={name}
                onChange={(e) => setName(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === "Enter") void saveName();
                  if (e.key === "Escape") setRenaming(false);
                }}
              />
              <Button onClick={() => void saveName()}>Save</Button>
            </>
          ) : (
            <button
              type="button"
              className="exec-name"
              title="Click to rename"
              onClick={() => {
                setName(device.label ?? "");
                setRenaming(true);
              }}
            >
              {device.label ?? clientId}
            </button>
          )}
          {thisComputer && (
            <span className="settings-badge" data-tone="blue">
              This computer
            </span>
          )}
          {device.isPreferred === true && <span className="settings-badge">Default</span>}
        </div>
        <span className="settings-muted">
          {status}
          {device.platform ? ` · ${device.platform}` : ""}
        </span>
      </div>
      <div className="settings-muted exec-mono">{clientId}</div>
      <div className="settings-row">
        <BackendSelect label="Implement backend" value={shown.implementBackend} onChange={(v) => change("implementBackend", v)} />
        <TextField
          fieldClassName="settings-field"
          label="Model id"
          placeholder="e.g. k3, sonnet, gpt-5.6-sol"
          value={shown.implementModel}
          onChange={(e) => change("implementModel", e.target.value)}
        />
        <BackendSelect label="Plan backend" value={shown.planBackend} onChange={(v) => change("planBackend", v)} />
      </div>
      <div className="settings-actions">
        <Button
          run={() =>
            runCall(() => saveDefaults({ clientId, executionDefaults: defaultsToSend(shown) }), {
              fallback: "Save failed",
              success: "Saved execution defaults for this computer",
            })
          }
        >
          Save defaults
        </Button>
        <Button
          disabled={device.isPreferred === true}
          run={() => runCall(() => setPreferred({ clientId }), { fallback: "Failed to update", success: "Default computer for new tasks" })}
        >
          {device.isPreferred === true ? "Default ✓" : "Set as default"}
        </Button>
        <Button run={() => runCall(() => togglePause({ clientId, paused: device.paused !== true }), { fallback: "Failed to update" })}>
          {device.paused === true ? "Resume" : "Pause"}
        </Button>
      </div>
    </li>
  );
}

export function ComputersPanel() {
  const list = useQuery(api.devices.listConnected, {});
  const thisClientId = useThisClientId();
  const [renaming, setRenaming] = useState<string | null>(null);
  const [drafts, setDrafts] = useState<Record<string, DefaultsDraft>>({});
  const host = new URL(DOWNLOAD_HOST).host;
  return (
    <div className="exec-computers" aria-label="Computers" role="region">
      <h3>Computers</h3>
      <p className="settings-muted">
        Install Druvo on each machine (Mac, Windows, Linux). They appear here when the local executor is online. Give each a name, optional execution defaults,
        then pick <strong>Run on</strong> when creating a task (web or iOS).
      </p>
      {!list || list.length === 0 ? (
        <Empty>
          No computers registered yet. Open the Druvo desktop app (or run the local executor) on each machine while signed into this account. Download:{" "}
          <OutsideLink className="settings-link" href={DOWNLOAD_HOST}>
            {host}
          </OutsideLink>
        </Empty>
      ) : (
        <ul className="exec-devices">
          {list.map((device) => {
            const id = device.clientId ?? String(device._id);
            return (
              <DeviceCard
                key={id}
                device={device}
                thisComputer={isThisComputer(thisClientId, device)}
                renaming={renaming === id}
                setRenaming={(open) => setRenaming(open ? id : null)}
                draft={drafts[id]}
                setDraft={(d) => setDrafts((all) => ({ ...all, [id]: d }))}
              />
            );
          })}
        </ul>
      )}
    </div>
  );
}
