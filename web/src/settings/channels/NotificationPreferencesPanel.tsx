import { useEffect, useState } from "react";
import { api, type UserPreferences } from "../../frame/backend/api";
import { useMutation, useQuery } from "../../frame/backend/hooks";
import { useCall } from "../../frame/backend/useCall";
import { Button } from "../../frame/design";
import { DesktopBannersPanel } from "./DesktopBannersPanel";
import { HintedCheck } from "./HintedCheck";
import { emptyPreferencesForm, fillPreferences, mutableChannels, preferencesCall, quietHourZones, replyChannelOptions, withOptOut, type PreferencesForm } from "./preferencesModel";
import { browserZone } from "./watchModel";

// The signed-in user's own notification preferences, kept by the service,
// and this device's desktop banners below them.

export function NotificationPreferencesPanel() {
  const me = useQuery(api.users.me, {});
  const setPreferences = useMutation(api.users.setPreferences);
  const [form, setForm] = useState<PreferencesForm>(emptyPreferencesForm);
  const [edited, setEdited] = useState(false);
  const { busy: saving, run } = useCall();
  const preferences = me?.preferences as Partial<UserPreferences> | undefined;

  useEffect(() => {
    if (!preferences) return;
    setForm((current) => fillPreferences(current, preferences));
    setEdited(false);
  }, [preferences]);

  const edit = (patch: Partial<PreferencesForm>) => {
    setForm((f) => ({ ...f, ...patch }));
    setEdited(true);
  };
  const save = async () => {
    const saved = await run(() => setPreferences(preferencesCall(form, browserZone())), { fallback: "Could not save preferences", success: "Preferences saved." });
    if (saved.ok) setEdited(false);
  };
  const zoneListed = quietHourZones.some((z) => z.value === form.timezone);

  return (
    <section className="settings-section" aria-labelledby="prefs-heading">
      <h2 id="prefs-heading">Notification Preferences</h2>
      <p className="settings-lead">Control where Druvo replies to you, when it's allowed to interrupt you, and which channels it can use.</p>
      <label className="settings-field">
        <span className="settings-label">Preferred reply channel</span>
        <span className="settings-muted">When the agent has multiple options, deliver here first. Falls back to broadcast if you opt out below.</span>
        <select className="settings-input channels-select" value={form.replyChannel} onChange={(e) => edit({ replyChannel: e.target.value })}>
          {replyChannelOptions.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </select>
      </label>
      <div className="settings-field">
        <label className="settings-row">
          <input type="checkbox" checked={form.quiet} onChange={(e) => edit({ quiet: e.target.checked })} />
          <span className="settings-label">Quiet hours</span>
        </label>
        <span className="settings-muted">Non-urgent notifications are delayed during these hours. Urgent ones (failures, blocked approvals) still get through.</span>
        {form.quiet && (
          <div className="settings-row">
            <label className="settings-field">
              <span className="settings-label">From</span>
              <input type="time" className="settings-input" value={form.from} onChange={(e) => edit({ from: e.target.value })} />
            </label>
            <label className="settings-field">
              <span className="settings-label">To</span>
              <input type="time" className="settings-input" value={form.to} onChange={(e) => edit({ to: e.target.value })} />
            </label>
            <label className="settings-field">
              <span className="settings-label">Timezone</span>
              {/* A stored zone not in the list selects nothing and is sent back unchanged. */}
              <select className="settings-input" value={zoneListed ? form.timezone : "\u0000unlisted"} onChange={(e) => edit({ timezone: e.target.value })}>
                {!zoneListed && <option value={"\u0000unlisted"} hidden />}
                {quietHourZones.map((z) => (
                  <option key={z.value} value={z.value}>
                    {z.label}
                  </option>
                ))}
              </select>
            </label>
          </div>
        )}
      </div>
      <label className="settings-field">
        <span className="settings-label">Reply language</span>
        <span className="settings-muted">
          BCP 47 code. Agents try to honor this when generating responses (e.g. <code className="settings-code">en</code>, <code className="settings-code">de</code>,{" "}
          <code className="settings-code">fi</code>, <code className="settings-code">sv</code>).
        </span>
        <input className="settings-input settings-narrow" placeholder="en" value={form.language} onChange={(e) => edit({ language: e.target.value.trim() })} />
      </label>
      <div className="settings-field">
        <span className="settings-label">Mute channels</span>
        <span className="settings-muted">Even if a channel is linked, opt out of receiving notifications there. iOS push opt-out is separate from the OS-level toggle.</span>
        <div className="channels-two-columns">
          {mutableChannels.map((c) => (
            <HintedCheck key={c.key} label={c.label} hint={c.hint} checked={form.optOut[c.key] === true} onChange={(on) => edit({ optOut: withOptOut(form.optOut, c.key, on) })} />
          ))}
        </div>
      </div>
      <div className="settings-actions">
        <Button kind="primary" disabled={saving || !edited} onClick={() => void save()}>
          {saving ? "Saving…" : edited ? "Save preferences" : "No changes"}
        </Button>
      </div>
      <hr className="channels-divider" />
      <DesktopBannersPanel />
    </section>
  );
}
