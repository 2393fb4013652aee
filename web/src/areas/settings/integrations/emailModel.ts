// The e-mail panel's rules: the form from the record, ports, presets, the
// save and test arguments, and the wording of results. Pure.
import type { EmailConfig, EmailConfigUpdate, SyncLog, EmailConnectionArgs, EmailConnectionResult, InboxSyncResult } from "../../../frame/backend";

/** The form: every setting the save sends, the passwords apart. */
export type EmailForm = Omit<EmailConfigUpdate, "imapPassword" | "smtpPassword">;

export const IMAP_DEFAULT_PORT = 993;
export const SMTP_DEFAULT_PORT = 587;
const DEFAULT_INTERVAL = 5;

const positive = (n: number | undefined, fallback: number) => (typeof n === "number" && Number.isFinite(n) && n !== 0 ? n : fallback);

/** The form as the record gives it, with the defaults for missing (and zero) values. */
export function formFromConfig(c: EmailConfig | null | undefined): EmailForm {
  return {
    imapHost: c?.imapHost ?? "",
    imapPort: positive(c?.imapPort, IMAP_DEFAULT_PORT),
    imapUser: c?.imapUser ?? "",
    imapTls: c?.imapTls ?? true,
    smtpHost: c?.smtpHost ?? "",
    smtpPort: positive(c?.smtpPort, SMTP_DEFAULT_PORT),
    smtpUser: c?.smtpUser ?? "",
    smtpTls: c?.smtpTls ?? true,
    smtpFromAddress: c?.smtpFromAddress ?? "",
    smtpFromName: c?.smtpFromName ?? "",
    emailSyncEnabled: c?.emailSyncEnabled ?? false,
    emailSyncInterval: positive(c?.emailSyncInterval, DEFAULT_INTERVAL),
  };
}

/** The integer at the start of what was typed; none, or 0, gives the default. */
export function parsePort(typed: string, fallback: number): number {
  const n = Number.parseInt(typed.trim(), 10);
  return Number.isFinite(n) && n !== 0 ? n : fallback;
}

export const passwordPlaceholder = (stored: boolean | undefined) => (stored ? "Password set" : "Enter password");

export const emailPresets = {
  Gmail: { imapHost: "imap.gmail.com", imapPort: 993, imapTls: true, smtpHost: "smtp.gmail.com", smtpPort: 587, smtpTls: true },
  Outlook: { imapHost: "outlook.office365.com", imapPort: 993, imapTls: true, smtpHost: "smtp.office365.com", smtpPort: 587, smtpTls: true },
} as const satisfies Record<string, Partial<EmailForm>>;

export const syncIntervals = [1, 2, 5, 10, 15] as const;
export const intervalLabel = (n: number) => (n === 1 ? "Every 1 minute" : `Every ${n} minutes`);

/** The twelve settings, and each password only when one was typed. */
export function saveArgs(form: EmailForm, imapPassword: string, smtpPassword: string): EmailConfigUpdate {
  const args: EmailConfigUpdate = { ...form };
  if (imapPassword !== "") args.imapPassword = imapPassword;
  if (smtpPassword !== "") args.smtpPassword = smtpPassword;
  return args;
}

export function testArgs(form: EmailForm, imapPassword: string, smtpPassword: string): EmailConnectionArgs {
  return {
    imapHost: form.imapHost,
    imapPort: form.imapPort,
    imapUser: form.imapUser,
    imapPassword,
    imapTls: form.imapTls,
    smtpHost: form.smtpHost,
    smtpPort: form.smtpPort,
    smtpUser: form.smtpUser,
    smtpPassword,
    smtpTls: form.smtpTls,
  };
}

export type Side = "imap" | "smtp";
export interface TestLine {
  success: boolean;
  text: string;
}
export type TestLines = Partial<Record<Side, TestLine>>;

const sideName: Record<Side, string> = { imap: "IMAP", smtp: "SMTP" };

const lineFor = (side: Side, success: boolean, error: string | undefined): TestLine =>
  success
    ? { success, text: `${sideName[side]} connection successful.` }
    : { success, text: `${sideName[side]} connection failed: ${error || "Unknown error"}` };

/** An answer replaces what is shown, both sides whichever was asked. */
export function testLinesFromAnswer(answer: EmailConnectionResult | null | undefined): TestLines {
  const out: TestLines = {};
  for (const side of ["imap", "smtp"] as const) {
    const part = answer?.[side];
    if (part) out[side] = lineFor(side, part.success === true, part.error);
  }
  return out;
}

/** A thrown test fails the side asked; the other side's last line stays. */
export const testLinesAfterThrow = (shown: TestLines, side: Side, message: string): TestLines => ({ ...shown, [side]: lineFor(side, false, message) });

export function inboxSyncText(r: InboxSyncResult | null | undefined): { success: boolean; text: string } {
  if (r?.success) return { success: true, text: `Sync complete: ${r.ticketsCreated ?? 0} tickets created, ${r.ticketsUpdated ?? 0} tickets updated.` };
  return { success: false, text: `Sync failed: ${r?.error || "Unknown error"}` };
}

/** Seconds with one decimal and "s"; "-" for none. */
export const durationText = (ms: number | undefined) => (ms ? `${(ms / 1000).toFixed(1)}s` : "-");

export type LogTone = "green" | "yellow" | "red";
export const logTone = (status: string): LogTone => (status === "success" ? "green" : status === "partial" ? "yellow" : "red");

export interface LogRow {
  id: string;
  time: string;
  status: string;
  tone: LogTone;
  synced: number;
  failed: number;
  duration: string;
}

export const logRows = (logs: readonly SyncLog[], timeText: (t: number) => string): LogRow[] =>
  logs.map((l) => ({
    id: l._id,
    time: timeText(l._creationTime),
    status: l.status,
    tone: logTone(l.status),
    synced: l.itemsSynced ?? 0,
    failed: l.itemsFailed ?? 0,
    duration: durationText(l.duration),
  }));
