import { useRef, useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { api, type Device } from "../../../frame/backend/api";
import { useAction, useMutation } from "../../../frame/backend/hooks";
import { palette, StatusDot, useThemeTokens } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav/pageNav";
import { Button } from "../projects/ui";
import { CliAuthBadges, DeviceStatusPill, stateColors } from "./DeviceBadges";
import { failedText } from "./failed";
import { cardState, isDesktopOutdated, isLegacyDevice, plural, pollAge, wakeMessage } from "./model";

/** One computer: its state, version and work, and the controls to pause, wake, name, prefer or forget it. */
export function DeviceCard({ device, now }: { device: Device; now: number }) {
  const t = useThemeTokens();
  const nav = usePageNav();
  const togglePause = useMutation(api.devices.togglePause);
  const setPreferred = useMutation(api.devices.setPreferredDevice);
  const rename = useMutation(api.devices.renameDevice);
  const forget = useMutation(api.devices.forgetDevice);
  const wake = useAction(api.devices.wakeDevice);
  const [busy, setBusy] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const [name, setName] = useState("");
  const state = cardState(device);
  const clientId = device.clientId ?? "";
  const label = device.label ?? clientId;

  const run = async (act: () => Promise<void>) => {
    if (busy) return;
    setBusy(true);
    try {
      await act();
    } catch (e) {
      toast.error(failedText(e));
    } finally {
      setBusy(false);
    }
  };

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
    try {
      await rename({ clientId, label: next });
      toast.success(`Named “${next}”`);
      setRenaming(false);
    } catch (e) {
      toast.error(failedText(e));
    } finally {
      committing.current = false;
    }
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

  const remove = () => {
    const ok = window.confirm(`Remove “${label}” from this list?\n\nOnly do this for stale/duplicate entries. Your Mac will reappear when Druvo desktop is open.`);
    if (!ok) return;
    void run(async () => {
      await forget({ clientId });
      toast.success("Removed from list");
    });
  };

  const waiting = device.waitingCount ?? 0;
  return (
    <div data-testid="device-card" data-client-id={clientId} style={{ border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft, display: "grid", gap: 8 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap" }}>
        <StatusDot c={stateColors[state]} />
        {renaming ? (
          <input
            aria-label="Computer name"
            autoFocus
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={onKey}
            onBlur={() => void commit()}
            style={{ font: "inherit", fontWeight: 700, padding: "2px 6px", borderRadius: 6, border: `1px solid ${t.line}`, background: t.bg, color: t.fg }}
          />
        ) : (
          <button type="button" onClick={startRename} title="Click to name this computer (e.g. “Olivia’s MacBook Pro”)" style={{ font: "inherit", fontWeight: 700, fontSize: 15, background: "none", border: "none", color: t.fg, cursor: "pointer", padding: 0 }}>
            {label}
          </button>
        )}
        {!renaming && (
          <Button kind="quiet" onClick={startRename}>
            Rename
          </Button>
        )}
        <DeviceStatusPill state={state} preferred={device.isPreferred === true} />
      </div>
      <div style={{ fontSize: 12, color: t.fgMuted, fontFamily: palette.mono }}>
        <div>{clientId}</div>
        <div>
          v{device.version ?? ""} · Last poll: {device.lastSeenAt !== undefined ? pollAge(device.lastSeenAt, now) : "—"}
          {isLegacyDevice(device) && " · legacy id — upgrade desktop & Remove"}
          {isDesktopOutdated(device.version) && " · upgrade to ≥0.7.43"}
        </div>
      </div>
      {state === "busy" && device.currentTaskTitle && (
        <button
          type="button"
          title={device.currentTaskTitle}
          onClick={() => device.currentTaskId && nav.openTask(device.currentTaskId)}
          style={{ textAlign: "left", font: "inherit", fontSize: 13, background: "none", border: "none", color: t.fg, cursor: "pointer", padding: 0, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}
        >
          Running: {device.currentTaskTitle}
        </button>
      )}
      {waiting > 0 && (
        <div style={{ fontSize: 12, color: t.fgSoft }}>
          {plural(waiting, "task")} waiting for this computer{state === "busy" ? " (1 executing)" : ""}
        </div>
      )}
      {device.cliAuthStatus && <CliAuthBadges status={device.cliAuthStatus} />}
      <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
        <Button
          disabled={busy}
          onClick={() =>
            void run(async () => {
              const paused = !(device.paused === true);
              await togglePause({ paused, clientId });
              toast.success(paused ? "Device paused — new tasks skip this Mac" : "Device resumed");
            })
          }
        >
          {device.paused ? "Resume" : "Pause"}
        </Button>
        {!device.connected && (
          <Button
            disabled={busy}
            onClick={() =>
              void run(async () => {
                const answer = await wake({ clientId });
                const msg = wakeMessage(answer?.sent ?? 0);
                if (msg.kind === "info") toast.info(msg.text);
                else toast.success(msg.text);
              })
            }
          >
            Wake
          </Button>
        )}
        <Button
          disabled={busy || device.isPreferred === true}
          onClick={() =>
            void run(async () => {
              await setPreferred({ clientId });
              toast.success(`${label} set as default device`);
            })
          }
        >
          {device.isPreferred ? "Default ✓" : "Set default"}
        </Button>
        <Button disabled={busy} kind="quiet" title="Remove stale/duplicate entry from this list" onClick={remove}>
          Remove
        </Button>
      </div>
    </div>
  );
}
