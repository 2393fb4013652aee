import { useRef, useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { api, type Device, runCall, useAction, useMutation, useCall } from "../../../frame/backend";
import { Button, StatusDot, TextField, askToConfirm, dataTone } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { CliAuthBadges, DeviceStatusPill } from "./DeviceBadges";
import { failedCall } from "./failed";
import { cardState, isDesktopOutdated, isLegacyDevice, plural, pollAge, wakeMessage } from "./model";

/** One computer: its state, version and work, and the controls to pause, wake, name, prefer or forget it. */
export function DeviceCard({ device, now }: { device: Device; now: number }) {
  const nav = usePageNav();
  const togglePause = useMutation(api.devices.togglePause);
  const setPreferred = useMutation(api.devices.setPreferredDevice);
  const rename = useMutation(api.devices.renameDevice);
  const forget = useMutation(api.devices.forgetDevice);
  const wake = useAction(api.devices.wakeDevice);
  const { busy, run } = useCall();
  const [renaming, setRenaming] = useState(false);
  const [name, setName] = useState("");
  const state = cardState(device);
  const clientId = device.clientId ?? "";
  const label = device.label ?? clientId;

  const startRename = () => {
    setName(label);
    setRenaming(true);
  };

  // Enter and leaving the field both commit; the flag keeps a second commit (Enter, then the blur it causes) from sending twice.
  const committing = useRef(false);
  const commit = async () => {
    if (!renaming || committing.current) return;
    const next = name.trim();
    if (next === "" || next === label) {
      setRenaming(false);
      return;
    }
    committing.current = true;
    const named = await runCall(() => rename({ clientId, label: next }), failedCall(`Named “${next}”`));
    if (named.ok) setRenaming(false);
    committing.current = false;
  };
  const onKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter") {
      e.preventDefault();
      void commit();
    } else if (e.key === "Escape") {
      e.preventDefault();
      setName(label);
      setRenaming(false);
    }
  };

  const remove = async () => {
    const ok = await askToConfirm(
      `Remove “${label}” from this list?\n\nOnly do this for stale/duplicate entries. Your Mac will reappear when Druvo desktop is open.`,
    );
    if (!ok) return;
    void run(() => forget({ clientId }), failedCall("Removed from list"));
  };

  const waiting = device.waitingCount ?? 0;
  return (
    <div data-testid="device-card" data-client-id={clientId} data-state={state} className="dv-panel dv-card">
      <div className="dv-card-head">
        <StatusDot style={dataTone("var(--dv-tone)")} />
        {renaming ? (
          <TextField
            label="Computer name"
            hideLabel
            fieldClassName="dv-rename"
            autoFocus
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={onKey}
            onBlur={() => void commit()}
          />
        ) : (
          <Button kind="quiet" className="dv-name" onClick={startRename} title="Click to name this computer (e.g. “Olivia’s MacBook Pro”)">
            {label}
          </Button>
        )}
        {!renaming && (
          <Button emphasis="soft" kind="quiet" onClick={startRename}>
            Rename
          </Button>
        )}
        <DeviceStatusPill state={state} preferred={device.isPreferred === true} />
      </div>
      <div className="dv-ids">
        <div>{clientId}</div>
        <div>
          v{device.version ?? ""} · Last poll: {device.lastSeenAt !== undefined ? pollAge(device.lastSeenAt, now) : "—"}
          {isLegacyDevice(device) && " · legacy id — upgrade desktop & Remove"}
          {isDesktopOutdated(device.version) && " · upgrade to ≥0.7.43"}
        </div>
      </div>
      {state === "busy" && device.currentTaskTitle && (
        <Button
          kind="quiet"
          className="dv-plain-link"
          title={device.currentTaskTitle}
          onClick={() => device.currentTaskId && nav.openTask(device.currentTaskId)}
        >
          Running: {device.currentTaskTitle}
        </Button>
      )}
      {waiting > 0 && (
        <div className="dv-small dv-soft">
          {plural(waiting, "task")} waiting for this computer{state === "busy" ? " (1 executing)" : ""}
        </div>
      )}
      {device.cliAuthStatus && <CliAuthBadges status={device.cliAuthStatus} />}
      <div className="dv-buttons">
        <Button
          emphasis="soft"
          disabled={busy}
          onClick={() => {
            const paused = !(device.paused === true);
            void run(() => togglePause({ paused, clientId }), failedCall(paused ? "Device paused — new tasks skip this Mac" : "Device resumed"));
          }}
        >
          {device.paused ? "Resume" : "Pause"}
        </Button>
        {!device.connected && (
          <Button
            emphasis="soft"
            disabled={busy}
            onClick={() =>
              void run(() => wake({ clientId }), failedCall()).then((woken) => {
                if (!woken.ok) return;
                const msg = wakeMessage(woken.value?.sent ?? 0);
                if (msg.kind === "info") toast.info(msg.text);
                else toast.success(msg.text);
              })
            }
          >
            Wake
          </Button>
        )}
        <Button
          emphasis="soft"
          disabled={busy || device.isPreferred === true}
          onClick={() => void run(() => setPreferred({ clientId }), failedCall(`${label} set as default device`))}
        >
          {device.isPreferred ? "Default ✓" : "Set default"}
        </Button>
        <Button emphasis="soft" disabled={busy} kind="quiet" title="Remove stale/duplicate entry from this list" onClick={remove}>
          Remove
        </Button>
      </div>
    </div>
  );
}
