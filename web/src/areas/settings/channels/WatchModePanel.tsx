import { useEffect, useState } from "react";
import { toast } from "sonner";
import { api, useMutation, useQuery, runCall } from "../../../frame/backend";
import { Button, List, Loading, Switch, TextField } from "../../../frame/design";
import { HintedCheck } from "./HintedCheck";
import { MorningCheckinPanel } from "./MorningCheckinPanel";
import { flipPattern, muteStep, percentText, watchPatterns } from "./watchModel";

// Watch Mode: the Slack bot's proactive helper. Every change is saved at once
// and shows when the service pushes the record back.

/** A change saved at once: its success toast, or the failure's message after `prefix`. */
const saveNow = (prefix: string, call: () => Promise<unknown>, success: string) =>
  runCall(call, { fallback: "Failed", success, shown: (m) => `${prefix}${m}` });

export function WatchModePanel() {
  const config = useQuery(api.settings.getWatchConfig, {});
  const setEnabled = useMutation(api.settings.setWatchEnabled);
  const setSensitivity = useMutation(api.settings.setWatchSensitivity);
  const setPatterns = useMutation(api.settings.setWatchPatterns);
  const setMuted = useMutation(api.settings.setMutedSlackChannels);
  const [slider, setSlider] = useState(0.75);
  const [muteInput, setMuteInput] = useState("");
  const stored = config?.sensitivity;
  useEffect(() => {
    if (typeof stored === "number") setSlider(stored);
  }, [stored]);

  if (config === undefined || config === null) {
    return (
      <section className="settings-section" aria-labelledby="watch-heading">
        <h2 id="watch-heading">Watch Mode</h2>
        <Loading />
      </section>
    );
  }

  const toggle = () => {
    const on = !config.enabled;
    void saveNow("Couldn't save: ", () => setEnabled({ enabled: on }), `Watch ${on ? "enabled" : "disabled"}`);
  };
  const release = () => {
    if (slider === config.sensitivity) return;
    void saveNow("Couldn't save: ", () => setSensitivity({ sensitivity: slider }), "Sensitivity saved");
  };
  const flip = (key: string) => {
    void saveNow("Couldn't save: ", () => setPatterns({ patterns: flipPattern(config.patterns, key) }), "Pattern preference saved");
  };
  const mute = () => {
    const step = muteStep(muteInput, config.mutedChannels);
    if (step.kind === "nothing") return;
    if (step.kind === "already") return void toast.message("Already muted.");
    void saveNow("Couldn't mute: ", () => setMuted({ channelIds: step.channelIds }), `Muted ${step.id}`).then((muted) => muted.ok && setMuteInput(""));
  };
  const unmute = (id: string) => {
    void saveNow("Couldn't unmute: ", () => setMuted({ channelIds: config.mutedChannels.filter((c) => c !== id) }), `Unmuted ${id}`);
  };

  return (
    <section className="settings-section" aria-labelledby="watch-heading">
      <div className="settings-row settings-spread">
        <div className="channels-card-text">
          <h2 id="watch-heading">Watch Mode</h2>
          <p className="settings-lead">
            Proactive helper that watches every Slack channel the bot is in. Spots unanswered questions, stalled threads, decisions that need resolving, and
            overdue follow-ups — then offers help via a Block Kit card with Approve / Dismiss buttons. Never acts without your click. Mute any channel where you
            don't want it.
          </p>
        </div>
        <Switch checked={config.enabled} onChange={toggle} label={config.enabled ? "Disable Watch Mode" : "Enable Watch Mode"} />
      </div>
      {config.enabled && (
        <>
          <div className="settings-field">
            <span className="settings-row settings-spread">
              <span className="settings-label">Sensitivity</span>
              <span className="settings-label" data-testid="watch-sensitivity">
                {percentText(slider)}
              </span>
            </span>
            <input
              type="range"
              aria-label="Sensitivity"
              min={0.5}
              max={0.95}
              step={0.05}
              value={slider}
              onChange={(e) => setSlider(Number(e.target.value))}
              onMouseUp={release}
            />
            <span className="settings-muted">
              Higher = fewer cards but only the most confident detections. Lower = more cards including borderline ones. Default 75%.
            </span>
          </div>
          <h3>Detection patterns</h3>
          <List gap="s" className="channels-patterns">
            {watchPatterns.map((p) => (
              <li key={p.key}>
                <HintedCheck label={p.label} hint={p.description} checked={config.patterns[p.key] === true} onChange={() => flip(p.key)} />
              </li>
            ))}
          </List>
          <h3>Muted channels ({config.mutedChannels.length})</h3>
          <div className="settings-row">
            <TextField
              hideLabel
              label="Channel ID to mute"
              placeholder="Channel ID (e.g. C0123ABC456)"
              value={muteInput}
              onChange={(e) => setMuteInput(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") mute();
              }}
            />
            <Button disabled={muteInput.trim() === ""} onClick={mute}>
              Mute
            </Button>
          </div>
          {config.mutedChannels.length === 0 ? (
            <p className="settings-muted">No channels muted. Watch Mode watches every channel the bot is in.</p>
          ) : (
            <List direction="row" className="channels-chips" aria-label="Muted channels">
              {config.mutedChannels.map((id) => (
                <li key={id} className="channels-chip">
                  <code>{id}</code>
                  <button type="button" aria-label={`Unmute ${id}`} onClick={() => unmute(id)}>
                    ×
                  </button>
                </li>
              ))}
            </List>
          )}
          <p className="settings-muted">
            Find the channel ID in Slack: right-click channel → View channel details → bottom of the page (starts with <code className="settings-code">C</code>{" "}
            or <code className="settings-code">G</code> for private).
          </p>
        </>
      )}
      <hr className="channels-divider" />
      <MorningCheckinPanel />
    </section>
  );
}
