// The organisation's settings: name, allowed e-mail domains and the role of new members.
import { useEffect, useState } from "react";
import { api, type InvitableRole } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { input, primary, secondary } from "../team/tableStyles";
import { roleDescriptions } from "../team/teamModel";
import { card, muted } from "../usage/ui";
import { addDomain, settingsForm, settingsUpdate, type SettingsForm } from "./adminModel";

export function OrgSettingsTab() {
  const settings = useQuery(api.organizations.getSettings, {});
  const update = useMutation(api.organizations.updateSettings);
  const [form, setForm] = useState<SettingsForm>({ name: "", allowedDomains: [], defaultMemberRole: "member" });
  const [typed, setTyped] = useState("");
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<{ ok: boolean; text: string } | null>(null);

  // Every push of the stored settings replaces the form, edits not yet saved included.
  useEffect(() => {
    if (settings) setForm(settingsForm(settings));
  }, [settings]);

  if (settings === undefined) return <div style={muted}>Loading settings...</div>;

  const set = (fields: Partial<SettingsForm>) => setForm((f) => ({ ...f, ...fields }));
  const add = () => {
    set({ allowedDomains: addDomain(form.allowedDomains, typed) });
    setTyped("");
  };
  const save = async () => {
    setMessage(null);
    setSaving(true);
    try {
      await update(settingsUpdate(form));
      setMessage({ ok: true, text: "Settings saved successfully." });
    } catch (e) {
      setMessage({ ok: false, text: callMessage(e, "Failed to save settings.") });
    } finally {
      setSaving(false);
    }
  };

  return (
    <div style={{ ...card, display: "grid", gap: 16, maxWidth: 640 }}>
      {message && (
        <div role={message.ok ? "status" : "alert"} style={{ fontSize: 13, color: message.ok ? palette.emerald : palette.coral }}>{message.text}</div>
      )}
      <label style={{ display: "grid", gap: 4, fontSize: 13, fontWeight: 600 }}>
        Organization Name
        <input style={input} value={form.name} placeholder="Your organization name" onChange={(e) => set({ name: e.target.value })} />
      </label>
      <div style={{ display: "grid", gap: 6 }}>
        <div style={{ fontSize: 13, fontWeight: 600 }}>Allowed Email Domains</div>
        <div style={muted}>Only users with these email domains can join your organization. Leave empty to allow any domain.</div>
        <ul aria-label="Allowed domains" style={{ listStyle: "none", margin: 0, padding: 0, display: "flex", flexWrap: "wrap", gap: 6 }}>
          {form.allowedDomains.map((d) => (
            <li key={d} style={{ ...secondary, padding: "3px 8px", display: "inline-flex", gap: 6, alignItems: "center", cursor: "default" }}>
              @{d}
              <button type="button" aria-label={`Remove ${d}`} style={{ background: "none", border: "none", color: palette.coral, cursor: "pointer", padding: 0 }} onClick={() => set({ allowedDomains: form.allowedDomains.filter((x) => x !== d) })}>×</button>
            </li>
          ))}
        </ul>
        <div style={{ display: "flex", gap: 6, alignItems: "center" }}>
          <span aria-hidden="true">@</span>
          <input
            style={input}
            aria-label="New domain"
            value={typed}
            placeholder="company.com"
            onChange={(e) => setTyped(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                add();
              }
            }}
          />
          <button type="button" style={secondary} onClick={add}>Add</button>
        </div>
      </div>
      <label style={{ display: "grid", gap: 4, fontSize: 13, fontWeight: 600 }}>
        Default Role for New Members
        <span style={{ ...muted, fontWeight: 400 }}>New members will be assigned this role when they join.</span>
        <select style={input} value={form.defaultMemberRole} onChange={(e) => set({ defaultMemberRole: e.target.value as InvitableRole })}>
          {roleDescriptions.map((r) => <option key={r.role} value={r.role}>{r.label}</option>)}
        </select>
      </label>
      <div>
        <button type="button" style={primary} disabled={saving} onClick={() => void save()}>{saving ? "Saving..." : "Save Settings"}</button>
      </div>
    </div>
  );
}
