import { useEffect, useState } from "react";
import { api, useMutation, useQuery, runCall, useCall } from "../../../frame/backend";
import { Button, Switch, TextField } from "../../../frame/design";
import { browserZone, checkinForm, checkinSaveArgs, hourValid, type CheckinForm } from "./watchModel";

// The morning check-in: a post in one Slack channel on weekday mornings.
// The switches save at once; the channel, hour and zone have a save button.

export function MorningCheckinPanel() {
  const config = useQuery(api.settings.getMorningCheckinConfig, {});
  const setEnabled = useMutation(api.settings.setMorningCheckinEnabled);
  const setConfig = useMutation(api.settings.setMorningCheckinConfig);
  const [form, setForm] = useState<CheckinForm>({ channelId: "", hour: "9", timezone: "UTC" });
  const [edited, setEdited] = useState(false);
  const { busy: saving, run } = useCall();
  const channelId = config?.channelId;
  const hour = config?.hour;
  const timezone = config?.timezone;
  useEffect(() => {
    if (channelId === undefined && hour === undefined && timezone === undefined) return;
    setForm(checkinForm({ channelId: channelId ?? "", hour: hour ?? 9, timezone: timezone ?? "" }, browserZone()));
    setEdited(false);
  }, [channelId, hour, timezone]);

  if (config === undefined || config === null) return <p className="settings-muted">Loading morning check-in…</p>;

  const briefing = config.briefingMode;
  const edit = (patch: Partial<CheckinForm>) => {
    setForm((f) => ({ ...f, ...patch }));
    setEdited(true);
  };
  const toggle = (on: boolean) => {
    void runCall(() => setEnabled({ enabled: on }), { fallback: "Failed to update", success: on ? "Morning check-in on" : "Morning check-in off" });
  };
  const toggleBriefing = (on: boolean) => {
    void runCall(() => setConfig({ briefingMode: on }), {
      fallback: "Failed to update",
      success: on ? "Switched to daily briefing" : "Switched to cheerful greeting",
    });
  };
  const save = async () => {
    const saved = await run(() => setConfig(checkinSaveArgs(form)), { fallback: "Save failed", success: "Saved" });
    if (saved.ok) setEdited(false);
  };
  const last = config.lastPostedTs ?? 0;

  return (
    <div className="channels-checkin" role="group" aria-labelledby="checkin-heading">
      <div className="settings-row settings-spread">
        <div className="channels-card-text">
          <h3 id="checkin-heading">
            Morning check-in{" "}
            <span className="settings-badge" data-tone="none">
              {briefing ? "📊 daily briefing" : "☀️ occasional"}
            </span>
          </h3>
          <p className="settings-muted">
            {briefing
              ? "A daily metrics briefing in one channel each morning — what got done, what it cost, what needs you. Fires reliably on weekdays."
              : "A cheerful “good morning, standing by” post in one channel on random weekday mornings. Fires ~2–3 times a week so it stays pleasant, not noise."}
          </p>
        </div>
        <Switch checked={config.enabled} onChange={toggle} label="Morning check-in" />
      </div>
      {config.enabled && (
        <>
          <TextField
            fieldClassName="settings-field"
            label="Channel ID"
            placeholder="C01234ABCDE"
            value={form.channelId}
            onChange={(e) => edit({ channelId: e.target.value })}
            hint={
              <>
                The single Slack channel where the {briefing ? "briefing" : "greeting"} posts. Get the ID by right-clicking the channel in Slack → View channel
                details.
              </>
            }
          />
          <div className="settings-note settings-row settings-spread">
            <div className="channels-card-text">
              <strong>Daily briefing mode</strong>
              <p className="settings-muted">
                {briefing
                  ? "Posts a real metrics digest every morning — tasks done · spend · campaign tallies · the one thing that needs you. Fires reliably (no random skip)."
                  : "Currently the cheerful “good morning, standing by” greeting (~2–3×/week). Turn on to switch to the metrics briefing instead."}
              </p>
            </div>
            <Switch checked={briefing} onChange={toggleBriefing} label="Daily briefing mode" />
          </div>
          <div className="settings-row channels-checkin-time">
            <TextField
              fieldClassName="settings-field"
              label="Hour of day (0–23)"
              className="settings-narrow"
              type="number"
              min={0}
              max={23}
              value={form.hour}
              onChange={(e) => edit({ hour: e.target.value })}
            />
            <TextField
              fieldClassName="settings-field"
              label="Timezone"
              placeholder="America/Los_Angeles"
              value={form.timezone}
              onChange={(e) => edit({ timezone: e.target.value })}
            />
          </div>
          <div className="settings-row settings-actions">
            <Button kind="primary" disabled={saving || !edited || form.channelId.trim() === "" || !hourValid(form.hour)} onClick={() => void save()}>
              {saving ? "Saving…" : "Save check-in config"}
            </Button>
            {last > 0 && (
              <span className="settings-muted">Last posted {new Date(last).toLocaleString(undefined, { dateStyle: "medium", timeStyle: "short" })}</span>
            )}
          </div>
        </>
      )}
    </div>
  );
}
