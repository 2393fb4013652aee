import { action, type NoArgs } from "../reference";

export type EmailConnectionArgs = {
  imapHost: string;
  imapPort: number;
  imapUser: string;
  imapPassword: string;
  imapTls: boolean;
  smtpHost: string;
  smtpPort: number;
  smtpUser: string;
  smtpPassword: string;
  smtpTls: boolean;
};

export interface ConnectionCheck {
  success: boolean;
  error?: string;
}

export interface EmailConnectionResult {
  imap?: ConnectionCheck;
  smtp?: ConnectionCheck;
}

export interface InboxSyncResult {
  success: boolean;
  ticketsCreated?: number;
  ticketsUpdated?: number;
  error?: string;
}

export const syncEmail = {
  testEmailConnection: action<EmailConnectionArgs, EmailConnectionResult>("actions/syncEmail:testEmailConnection"),
  syncInbox: action<NoArgs, InboxSyncResult>("actions/syncEmail:syncInbox"),
};
