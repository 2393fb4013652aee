import { useEffect, useState } from "react";
import { api, type UserPreferences, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Select, TextField, Checkbox } from "../../../frame/design";
import { DesktopBannersPanel } from "./DesktopBannersPanel";
import { HintedCheck } from "./HintedCheck";
import {
  emptyPreferencesForm,
  fillPreferences,
  mutableChannels,
  preferencesCall,
  quietHourZones,
  replyChannelOptions,
  withOptOut,
  type PreferencesForm,
} from "./preferencesModel";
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
    const saved = await run(() => setPreferences(preferencesCall(form, browserZone())), {
      fallback: "Could not save preferences",
      success: "Preferences saved.",
    });
    if (saved.ok) setEdited(false);
  };
  const zoneListed = quietHourZones.some((z) => z.value === form.timezone);

  return (
    <section className="settings-section" aria-labelledby="prefs-heading">
      <h2 id="prefs-heading">Notification Preferences</h2>
      <p className="settings-lead">Control where Druvo replies to you, when it's allowed to interrupt you, and which channels it can use.</p>
      <Select
        fieldClassName="settings-field"
        label="Preferred reply channel"
        hint="When the agent has multiple options, deliver here first. Falls back to broadcast if you opt out below."
        hintAbove
        className="channels-select"
        value={form.replyChannel}
        onChange={(e) => edit({ replyChannel: e.target.value })}
        options={replyChannelOptions}
      />
      <div className="settings-field">
        <Checkbox
          className="settings-row"
          checked={form.quiet}
          onChange={(checked) => edit({ quiet: checked })}
          label={
            <>
              <span className="settings-label">Quiet hours</span>
            </>
          }
        />
        <span className="settings-muted">
          Non-urgent notifications are delayed during these hours. Urgent ones (failures, blocked approvals) still get through.
        </span>
        {form.quiet && (
          <div className="settings-row">
            <TextField fieldClassName="settings-field" label="From" type="time" value={form.from} onChange={(e) => edit({ from: e.target.value })} />
            <TextField fieldClassName="settings-field" label="To" type="time" value={form.to} onChange={(e) => edit({ to: e.target.value })} />
            {/* A stored zone not in the list selects nothing and is sent back unchanged. */}
            <Select
              fieldClassName="settings-field"
              label="Timezone"
              value={zoneListed ? form.timezone : "\u0000unlisted"}
              onChange={(e) => edit({ timezone: e.target.value })}
            >
              {!zoneListed && <option value={"\u0000unlisted"} hidden />}
              {quietHourZones.map((z) => (
                <option key={z.value} value={z.value}>
                  {z.label}
                </option>
              ))}
            </Select>
          </div>
        )}
      </div>
      <TextField
        fieldClassName="settings-field"
        label="Reply language"
        hintAbove
        hint={
          <>
            BCP 47 code. Agents try to honor this when generating responses (e.g. <code className="settings-code">en</code>,{" "}
            <code className="settings-code">de</code>, <code className="settings-code">fi</code>, <code className="settings-code">sv</code>).
          </>
        }
        className="settings-narrow"
        placeholder="en"
        value={form.language}
        onChange={(e) => edit({ language: e.target.value.trim() })}
      />
      <div className="settings-field">
        <span className="settings-label">Mute channels</span>
        <span className="settings-muted">
          Even if a channel is linked, opt out of receiving notifications there. iOS push opt-out is separate from the OS-level toggle.
        </span>
        <div className="channels-two-columns">
          {mutableChannels.map((c) => (
            <HintedCheck
              key={c.key}
              label={c.label}
              hint={c.hint}
              checked={form.optOut[c.key] === true}
              onChange={(on) => edit({ optOut: withOptOut(form.optOut, c.key, on) })}
            />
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
