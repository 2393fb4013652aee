import { useEffect, useState } from "react";
import { api } from "../../../frame/backend/api";
import { useAction, useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import {
  emailPresets,
  formFromConfig,
  IMAP_DEFAULT_PORT,
  inboxSyncText,
  intervalLabel,
  logRows,
  parsePort,
  passwordPlaceholder,
  saveArgs,
  SMTP_DEFAULT_PORT,
  syncIntervals,
  testArgs,
  testLinesAfterThrow,
  testLinesFromAnswer,
  type EmailForm,
  type Side,
  type TestLines,
} from "./emailModel";
import { messageOf } from "./model";
import { Button, caption, card, Field, heading, muted, Notice, selectStyle, Switch, TextInput, toneColor } from "./ui";
import { useSignedInArgs } from "./useSignedInArgs";

const BANNER_MS = 5000;

/** The support mailbox: IMAP to read, SMTP to answer, presets, tests, the sync schedule and runs. */
export function EmailConfigPanel() {
  const config = useQuery(api.settings.getEmailConfig, useSignedInArgs({}));
  const logs = useQuery(api.integrations.getSyncLogs, useSignedInArgs({ integrationName: "email", limit: 10 }));
  const update = useMutation(api.settings.updateEmailConfig);
  const testConnection = useAction(api.actions.syncEmail.testEmailConnection);
  const syncInbox = useAction(api.actions.syncEmail.syncInbox);

  const [form, setForm] = useState<EmailForm>(() => formFromConfig(config));
  const [imapPort, setImapPort] = useState(String(form.imapPort));
  const [smtpPort, setSmtpPort] = useState(String(form.smtpPort));
  const [imapPassword, setImapPassword] = useState("");
  const [smtpPassword, setSmtpPassword] = useState("");
  const [testing, setTesting] = useState<Side | null>(null);
  const [tests, setTests] = useState<TestLines>({});
  const [syncing, setSyncing] = useState(false);
  const [syncResult, setSyncResult] = useState<{ success: boolean; text: string } | null>(null);
  const [saving, setSaving] = useState(false);
  const [banner, setBanner] = useState<{ success: boolean; text: string } | null>(null);
  const [logsOpen, setLogsOpen] = useState(false);

  // The form is a copy of the record; a change from elsewhere overwrites it, the typed passwords excepted.
  useEffect(() => {
    if (config === undefined) return;
    const next = formFromConfig(config);
    setForm(next);
    setImapPort(String(next.imapPort));
    setSmtpPort(String(next.smtpPort));
  }, [config]);

  useEffect(() => {
    if (!banner) return;
    const timer = window.setTimeout(() => setBanner(null), BANNER_MS);
    return () => window.clearTimeout(timer);
  }, [banner]);

  if (config === undefined) {
    return <div data-testid="email-config-loading" aria-busy="true" style={{ ...card, height: 220, opacity: 0.6 }} />;
  }

  const set = <K extends keyof EmailForm>(key: K, value: EmailForm[K]) => setForm((f) => ({ ...f, [key]: value }));
  const setPort = (side: Side, typed: string) => {
    if (side === "imap") {
      setImapPort(typed);
      set("imapPort", parsePort(typed, IMAP_DEFAULT_PORT));
    } else {
      setSmtpPort(typed);
      set("smtpPort", parsePort(typed, SMTP_DEFAULT_PORT));
    }
  };
  const preset = (name: keyof typeof emailPresets) => {
    const p = emailPresets[name];
    setForm((f) => ({ ...f, ...p }));
    setImapPort(String(p.imapPort));
    setSmtpPort(String(p.smtpPort));
  };

  const test = async (side: Side) => {
    setTesting(side);
    try {
      setTests(testLinesFromAnswer(await testConnection(testArgs(form, imapPassword, smtpPassword))));
    } catch (e) {
      setTests((shown) => testLinesAfterThrow(shown, side, messageOf(e, "Connection failed")));
    } finally {
      setTesting(null);
    }
  };

  const sync = async () => {
    setSyncResult(null);
    setSyncing(true);
    try {
      setSyncResult(inboxSyncText(await syncInbox({})));
    } catch (e) {
      setSyncResult({ success: false, text: `Sync failed: ${messageOf(e, "Sync failed")}` });
    } finally {
      setSyncing(false);
    }
  };

  const save = async () => {
    setSaving(true);
    try {
      await update(saveArgs(form, imapPassword, smtpPassword));
      setImapPassword("");
      setSmtpPassword("");
      setBanner({ success: true, text: "Email configuration saved successfully." });
    } catch (e) {
      setBanner({ success: false, text: messageOf(e, "Failed to save configuration.") });
    } finally {
      setSaving(false);
    }
  };

  const server = (side: Side) => {
    const imap = side === "imap";
    return (
      <section style={{ ...card, display: "flex", flexDirection: "column", gap: 8 }} aria-label={imap ? "IMAP Configuration" : "SMTP Configuration"}>
        <h4 style={heading}>{imap ? "IMAP Configuration" : "SMTP Configuration"}</h4>
        <div style={{ display: "grid", gridTemplateColumns: "2fr 1fr", gap: 8 }}>
          <Field label="Host">
            <TextInput value={imap ? form.imapHost : form.smtpHost} onChange={(e) => set(imap ? "imapHost" : "smtpHost", e.target.value)} placeholder={imap ? "imap.example.com" : "smtp.example.com"} />
          </Field>
          <Field label="Port">
            <TextInput inputMode="numeric" value={imap ? imapPort : smtpPort} onChange={(e) => setPort(side, e.target.value)} />
          </Field>
          <Field label="Username">
            <TextInput value={imap ? form.imapUser : form.smtpUser} onChange={(e) => set(imap ? "imapUser" : "smtpUser", e.target.value)} />
          </Field>
          <Field label="Password">
            <TextInput
              type="password"
              autoComplete="new-password"
              value={imap ? imapPassword : smtpPassword}
              onChange={(e) => (imap ? setImapPassword : setSmtpPassword)(e.target.value)}
              placeholder={passwordPlaceholder(imap ? config?.hasImapPassword : config?.hasSmtpPassword)}
            />
          </Field>
          {!imap && (
            <>
              <Field label="From Address">
                <TextInput value={form.smtpFromAddress} onChange={(e) => set("smtpFromAddress", e.target.value)} placeholder="support@example.com" />
              </Field>
              <Field label="From Name">
                <TextInput value={form.smtpFromName} onChange={(e) => set("smtpFromName", e.target.value)} placeholder="Support Team" />
              </Field>
            </>
          )}
        </div>
        <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
          <Switch label={`${imap ? "IMAP" : "SMTP"} TLS`} checked={imap ? form.imapTls : form.smtpTls} onChange={(v) => set(imap ? "imapTls" : "smtpTls", v)} />
          <span style={{ fontSize: 13 }}>TLS</span>
          <Button style={{ marginLeft: "auto" }} disabled={testing !== null} onClick={() => void test(side)}>
            {testing === side ? "Testing..." : imap ? "Test IMAP" : "Test SMTP"}
          </Button>
        </div>
        {tests[side] && (
          <div role="status" data-testid={`${side}-test-result`} style={{ fontSize: 12, color: tests[side]!.success ? palette.emerald : palette.coral }}>
            {tests[side]!.text}
          </div>
        )}
      </section>
    );
  };

  const rows = logRows(logs ?? [], (t) => new Date(t).toLocaleString());
  return (
    <section data-testid="email-config" style={{ display: "flex", flexDirection: "column", gap: 12 }}>
      <div>
        <h3 style={heading}>Email Configuration</h3>
        <div style={muted}>Configure IMAP/SMTP for email integration</div>
      </div>
      {banner && (
        <Notice error={!banner.success} onClose={() => setBanner(null)}>
          {banner.text}
        </Notice>
      )}
      <section style={{ ...card, display: "flex", alignItems: "center", gap: 8 }}>
        <div style={{ flex: 1 }}>
          <h4 style={heading}>Quick Presets</h4>
          <div style={muted}>Pre-fill server settings for common email providers.</div>
        </div>
        <Button onClick={() => preset("Gmail")}>Gmail</Button>
        <Button onClick={() => preset("Outlook")}>Outlook</Button>
      </section>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(320px, 1fr))", gap: 12 }}>
        {server("imap")}
        {server("smtp")}
      </div>
      <section style={{ ...card, display: "flex", flexDirection: "column", gap: 10 }} aria-label="Sync Settings">
        <h4 style={heading}>Sync Settings</h4>
        <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
          <div style={{ flex: 1 }}>
            <div style={{ fontSize: 13, fontWeight: 600 }}>Enable Email Sync</div>
            <div style={muted}>Automatically fetch new emails on a schedule</div>
          </div>
          <Switch label="Enable Email Sync" checked={form.emailSyncEnabled} onChange={(v) => set("emailSyncEnabled", v)} />
        </div>
        <Field label="Sync Interval">
          <select value={form.emailSyncInterval} onChange={(e) => set("emailSyncInterval", Number(e.target.value))} style={{ ...selectStyle, maxWidth: 220 }}>
            {syncIntervals.map((n) => (
              <option key={n} value={n}>
                {intervalLabel(n)}
              </option>
            ))}
          </select>
        </Field>
        <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
          <Button disabled={syncing} onClick={() => void sync()}>
            {syncing ? "Syncing..." : "Sync Now"}
          </Button>
          {config?.lastSyncUid !== undefined && <span style={muted}>Last sync UID: {config.lastSyncUid}</span>}
        </div>
        {syncResult && (
          <div role="status" data-testid="inbox-sync-result" style={{ fontSize: 13, color: syncResult.success ? palette.emerald : palette.coral }}>
            {syncResult.text}
          </div>
        )}
      </section>
      {rows.length > 0 && (
        <section style={{ ...card, display: "flex", flexDirection: "column", gap: 8 }}>
          <button type="button" aria-expanded={logsOpen} onClick={() => setLogsOpen((o) => !o)} style={{ ...heading, background: "none", border: 0, padding: 0, textAlign: "left", cursor: "pointer" }}>
            Recent Syncs ({rows.length})
          </button>
          {logsOpen && (
            <table style={{ borderCollapse: "collapse", fontSize: 12, color: themeVar("fg") }}>
              <thead>
                <tr style={caption}>
                  {["Time", "Status", "Synced", "Failed", "Duration"].map((h) => (
                    <th key={h} style={{ textAlign: "left", padding: "4px 8px" }}>
                      {h}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={r.id} style={{ borderTop: `1px solid ${themeVar("lineSoft")}` }}>
                    <td style={{ padding: "4px 8px" }}>{r.time}</td>
                    <td style={{ padding: "4px 8px", color: toneColor[r.tone] }}>{r.status}</td>
                    <td style={{ padding: "4px 8px" }}>{r.synced}</td>
                    <td style={{ padding: "4px 8px" }}>{r.failed}</td>
                    <td style={{ padding: "4px 8px" }}>{r.duration}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </section>
      )}
      <div>
        <Button variant="primary" disabled={saving} onClick={() => void save()}>
          {saving ? "Saving..." : "Save Configuration"}
        </Button>
      </div>
    </section>
  );
}
