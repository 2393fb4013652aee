// The organisation's settings: name, allowed e-mail domains and the role of new members.
import { useEffect, useState } from "react";
import { api, type InvitableRole, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, List, Loading, Select, TextField } from "../../../frame/design";
import "../team/team.css";
import { roleDescriptions } from "../team/teamModel";
import { addDomain, settingsForm, settingsUpdate, type SettingsForm } from "./adminModel";

export function OrgSettingsTab() {
  const settings = useQuery(api.organizations.getSettings, {});
  const update = useMutation(api.organizations.updateSettings);
  const [form, setForm] = useState<SettingsForm>({ name: "", allowedDomains: [], defaultMemberRole: "member" });
  const [typed, setTyped] = useState("");
  const { busy: saving, run } = useCall();
  const [message, setMessage] = useState<{ ok: boolean; text: string } | null>(null);

  // Every push of the stored settings replaces the form, edits not yet saved included.
  useEffect(() => {
    if (settings) setForm(settingsForm(settings));
  }, [settings]);

  if (settings === undefined) return <Loading label="Loading settings..." className="tm-muted" />;

  const set = (fields: Partial<SettingsForm>) => setForm((f) => ({ ...f, ...fields }));
  const add = () => {
    set({ allowedDomains: addDomain(form.allowedDomains, typed) });
    setTyped("");
  };
  const save = async () => {
    setMessage(null);
    const saved = await run(() => update(settingsUpdate(form)), { fallback: "Failed to save settings." });
    setMessage(saved.ok ? { ok: true, text: "Settings saved successfully." } : { ok: false, text: saved.message });
  };

  return (
    <div className="tm-card tm-settings">
      {message && (
        <div role={message.ok ? "status" : "alert"} className={message.ok ? "tm-ok" : "tm-error"}>
          {message.text}
        </div>
      )}
      <TextField label="Organization Name" value={form.name} placeholder="Your organization name" onChange={(e) => set({ name: e.target.value })} />
      <div className="tm-group">
        <div className="tm-label">Allowed Email Domains</div>
        <div className="tm-muted">Only users with these email domains can join your organization. Leave empty to allow any domain.</div>
        <List direction="row" aria-label="Allowed domains" className="tm-domains">
          {form.allowedDomains.map((d) => (
            <li key={d} className="tm-domain">
              @{d}
              <button type="button" aria-label={`Remove ${d}`} onClick={() => set({ allowedDomains: form.allowedDomains.filter((x) => x !== d) })}>
                ×
              </button>
            </li>
          ))}
        </List>
        <div className="tm-row">
          <span aria-hidden="true">@</span>
          <TextField
            label="New domain"
            hideLabel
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
          <Button className="tm-secondary" onClick={add}>
            Add
          </Button>
        </div>
      </div>
      <Select
        label="Default Role for New Members"
        hint="New members will be assigned this role when they join."
        value={form.defaultMemberRole}
        onChange={(e) => set({ defaultMemberRole: e.target.value as InvitableRole })}
        options={roleDescriptions.map((r) => ({ value: r.role, label: r.label }))}
      />
      <div>
        <Button className="tm-primary" busy={saving} busyLabel="Saving..." onClick={() => void save()}>
          Save Settings
        </Button>
      </div>
    </div>
  );
}
