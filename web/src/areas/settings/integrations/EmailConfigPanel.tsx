import { useEffect, useState } from "react";
import { api, runCall, useAction, useMutation, useQuery, useCall, useSignedInArgs } from "../../../frame/backend";
import { Button, Select, Switch, Table, TextField, type TableColumn } from "../../../frame/design";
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
  type LogRow,
  type Side,
  type TestLines,
} from "./emailModel";
import { Notice } from "./Notice";

const BANNER_MS = 5000;

const logColumns: TableColumn<LogRow>[] = [
  { key: "time", header: "Time", cell: (r) => r.time },
  { key: "status", header: "Status", cell: (r) => <span data-tone={r.tone}>{r.status}</span> },
  { key: "synced", header: "Synced", cell: (r) => r.synced },
  { key: "failed", header: "Failed", cell: (r) => r.failed },
  { key: "duration", header: "Duration", cell: (r) => r.duration },
];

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
  const { busy: syncing, run: runSync } = useCall();
  const [syncResult, setSyncResult] = useState<{ success: boolean; text: string } | null>(null);
  const { busy: saving, run: runSave } = useCall();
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
    return <div data-testid="email-config-loading" aria-busy="true" className="ig-card ig-loading-card" />;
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

  // The tests' and the inbox sync's outcomes go to their own lines; a failed save is a toast.
  const test = async (side: Side) => {
    setTesting(side);
    const answer = await runCall(() => testConnection(testArgs(form, imapPassword, smtpPassword)), { fallback: "Connection failed", quiet: true });
    setTests((shown) => (answer.ok ? testLinesFromAnswer(answer.value) : testLinesAfterThrow(shown, side, answer.message)));
    setTesting(null);
  };

  const sync = async () => {
    setSyncResult(null);
    const answer = await runSync(() => syncInbox({}), { fallback: "Sync failed", quiet: true });
    setSyncResult(answer.ok ? inboxSyncText(answer.value) : { success: false, text: `Sync failed: ${answer.message}` });
  };

  const save = async () => {
    setBanner(null);
    const saved = await runSave(() => update(saveArgs(form, imapPassword, smtpPassword)), { fallback: "Failed to save configuration." });
    if (!saved.ok) return;
    setImapPassword("");
    setSmtpPassword("");
    setBanner({ success: true, text: "Email configuration saved successfully." });
  };

  const server = (side: Side) => {
    const imap = side === "imap";
    return (
      <section className="ig-card ig-col" aria-label={imap ? "IMAP Configuration" : "SMTP Configuration"}>
        <h4 className="ig-heading">{imap ? "IMAP Configuration" : "SMTP Configuration"}</h4>
        <div className="ig-server-fields">
          <TextField
            label="Host"
            value={imap ? form.imapHost : form.smtpHost}
            onChange={(e) => set(imap ? "imapHost" : "smtpHost", e.target.value)}
            placeholder={imap ? "imap.example.com" : "smtp.example.com"}
          />
          <TextField label="Port" inputMode="numeric" value={imap ? imapPort : smtpPort} onChange={(e) => setPort(side, e.target.value)} />
          <TextField label="Username" value={imap ? form.imapUser : form.smtpUser} onChange={(e) => set(imap ? "imapUser" : "smtpUser", e.target.value)} />
          <TextField
            label="Password"
            type="password"
            autoComplete="new-password"
            value={imap ? imapPassword : smtpPassword}
            onChange={(e) => (imap ? setImapPassword : setSmtpPassword)(e.target.value)}
            placeholder={passwordPlaceholder(imap ? config?.hasImapPassword : config?.hasSmtpPassword)}
          />
          {!imap && (
            <>
              <TextField
                label="From Address"
                value={form.smtpFromAddress}
                onChange={(e) => set("smtpFromAddress", e.target.value)}
                placeholder="support@example.com"
              />
              <TextField label="From Name" value={form.smtpFromName} onChange={(e) => set("smtpFromName", e.target.value)} placeholder="Support Team" />
            </>
          )}
        </div>
        <div className="ig-row">
          <Switch
            size="small"
            label={`${imap ? "IMAP" : "SMTP"} TLS`}
            checked={imap ? form.imapTls : form.smtpTls}
            onChange={(v) => set(imap ? "imapTls" : "smtpTls", v)}
          />
          <span className="ig-text">TLS</span>
          <Button className="ig-push" disabled={testing !== null} busy={testing === side} busyLabel="Testing..." onClick={() => void test(side)}>
            {imap ? "Test IMAP" : "Test SMTP"}
          </Button>
        </div>
        {tests[side] && (
          <div role="status" data-testid={`${side}-test-result`} className={`ig-result ${tests[side]!.success ? "ig-good" : "ig-bad"}`}>
            {tests[side]!.text}
          </div>
        )}
      </section>
    );
  };

  const rows = logRows(logs ?? [], (t) => new Date(t).toLocaleString());
  return (
    <section data-testid="email-config" className="ig-stack">
      <div>
        <h3 className="ig-heading">Email Configuration</h3>
        <div className="ig-muted">Configure IMAP/SMTP for email integration</div>
      </div>
      {banner && (
        <Notice error={!banner.success} onClose={() => setBanner(null)}>
          {banner.text}
        </Notice>
      )}
      <section className="ig-card ig-row">
        <div className="ig-flex1">
          <h4 className="ig-heading">Quick Presets</h4>
          <div className="ig-muted">Pre-fill server settings for common email providers.</div>
        </div>
        <Button onClick={() => preset("Gmail")}>Gmail</Button>
        <Button onClick={() => preset("Outlook")}>Outlook</Button>
      </section>
      <div className="ig-servers">
        {server("imap")}
        {server("smtp")}
      </div>
      <section className="ig-card ig-col-10" aria-label="Sync Settings">
        <h4 className="ig-heading">Sync Settings</h4>
        <div className="ig-head">
          <div className="ig-flex1">
            <div className="ig-strong">Enable Email Sync</div>
            <div className="ig-muted">Automatically fetch new emails on a schedule</div>
          </div>
          <Switch size="small" label="Enable Email Sync" checked={form.emailSyncEnabled} onChange={(v) => set("emailSyncEnabled", v)} />
        </div>
        <Select
          label="Sync Interval"
          className="ig-interval"
          value={form.emailSyncInterval}
          onChange={(e) => set("emailSyncInterval", Number(e.target.value))}
          options={syncIntervals.map((n) => ({ value: String(n), label: intervalLabel(n) }))}
        />
        <div className="ig-head">
          <Button busy={syncing} busyLabel="Syncing..." onClick={() => void sync()}>
            Sync Now
          </Button>
          {config?.lastSyncUid !== undefined && <span className="ig-muted">Last sync UID: {config.lastSyncUid}</span>}
        </div>
        {syncResult && (
          <div role="status" data-testid="inbox-sync-result" className={`ig-result-13 ${syncResult.success ? "ig-good" : "ig-bad"}`}>
            {syncResult.text}
          </div>
        )}
      </section>
      {rows.length > 0 && (
        <section className="ig-card ig-col">
          <Button kind="link" className="ig-heading-button" aria-expanded={logsOpen} onClick={() => setLogsOpen((o) => !o)}>
            Recent Syncs ({rows.length})
          </Button>
          {logsOpen && <Table className="ig-logs" columns={logColumns} rows={rows} rowKey={(r) => r.id} />}
        </section>
      )}
      <div>
        <Button kind="primary" busy={saving} busyLabel="Saving..." onClick={() => void save()}>
          Save Configuration
        </Button>
      </div>
    </section>
  );
}
