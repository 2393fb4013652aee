import type { Id } from "../records";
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

export interface EmailServerCheck {
  success: boolean;
  error?: string;
}

export interface EmailConnectionResult {
  imap?: EmailServerCheck;
  smtp?: EmailServerCheck;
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
  // The support page's e-mail replies
  sendReply: action<SendReplyArgs, null>("actions/syncEmail:sendReply"),
};

// The support page's e-mail replies
export type SendReplyArgs = {
  ticketId: Id;
  content: string;
  toEmail: string;
  subject: string;
  /** The customer's message id; left out when the ticket has none. */
  inReplyTo?: string;
};
