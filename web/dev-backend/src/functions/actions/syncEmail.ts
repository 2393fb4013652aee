import { seedMailbox } from "../../seed/mailbox";
import { fileMail, mailAfter, sendMail, serverRefusal, type ServerSettings } from "../../standins/mailbox";
import { boolean, id, number, optional, text } from "../args";
import { integrationNamed, recordSyncRun } from "../integrations";
import { action, defineModule, requireOrg, type Ctx } from "../registry";
import { emailConfigDoc } from "../settingsEmail";
import { ticketDoc } from "../support";

// The support mailbox over the stand-in mail server: connection tests, and
// the inbox sync that files each new mail as a support ticket (or a reply on
// one) and writes a sync-log run.

function stored(ctx: Ctx, key: string): string {
  const value = emailConfigDoc(ctx)?.[key];
  return typeof value === "string" ? value : "";
}

const smtpSettings = (config: Record<string, unknown>): ServerSettings => ({
  host: String(config.smtpHost ?? ""),
  port: Number(config.smtpPort ?? 587),
  user: String(config.smtpUser ?? ""),
  password: String(config.smtpPassword ?? ""),
  tls: config.smtpTls !== false,
});

// How long the stand-in server takes: a connection, then each mail fetched.
const mailServerMs = (mails: number) => 320 + 140 * mails;

/** One inbox sync for the caller's organisation with its saved settings. */
export function syncMailbox(ctx: Ctx): { success: boolean; ticketsCreated?: number; ticketsUpdated?: number; error?: string } {
  const organizationId = requireOrg(ctx);
  const config = emailConfigDoc(ctx);
  const integration = integrationNamed(ctx, "email");
  const refusal = config
    ? serverRefusal({
        host: String(config.imapHost ?? ""),
        port: Number(config.imapPort ?? 993),
        user: String(config.imapUser ?? ""),
        password: String(config.imapPassword ?? ""),
        tls: config.imapTls !== false,
      })
    : "Email is not configured";
  if (refusal) {
    recordSyncRun(ctx, integration, { status: "failed", itemsSynced: 0, itemsFailed: 0, duration: mailServerMs(0) });
    return { success: false, error: refusal };
  }
  const mails = mailAfter(ctx.db, organizationId, Number(config!.lastSyncUid ?? 0));
  let ticketsCreated = 0;
  let ticketsUpdated = 0;
  for (const mail of mails) {
    if (fileMail(ctx.db, organizationId, mail) === "created") ticketsCreated += 1;
    else ticketsUpdated += 1;
  }
  if (mails.length > 0) ctx.db.patch("emailConfigs", config!._id, { lastSyncUid: mails[mails.length - 1]!.uid });
  recordSyncRun(ctx, integration, { status: "success", itemsSynced: mails.length, itemsFailed: 0, duration: mailServerMs(mails.length) });
  return { success: true, ticketsCreated, ticketsUpdated };
}

export const syncEmail = defineModule(
  "actions/syncEmail",
  {
    // The settings as given; an empty password is tested with the stored one.
    testEmailConnection: action({
      args: {
        imapHost: text,
        imapPort: number,
        imapUser: text,
        imapPassword: text,
        imapTls: boolean,
        smtpHost: text,
        smtpPort: number,
        smtpUser: text,
        smtpPassword: text,
        smtpTls: boolean,
      },
      handler(ctx, args) {
        requireOrg(ctx);
        const check = (s: ServerSettings) => {
          const refusal = serverRefusal(s);
          return refusal === null ? { success: true } : { success: false, error: refusal };
        };
        return {
          imap: check({
            host: args.imapHost,
            port: args.imapPort,
            user: args.imapUser,
            password: args.imapPassword || stored(ctx, "imapPassword"),
            tls: args.imapTls,
          }),
          smtp: check({
            host: args.smtpHost,
            port: args.smtpPort,
            user: args.smtpUser,
            password: args.smtpPassword || stored(ctx, "smtpPassword"),
            tls: args.smtpTls,
          }),
        };
      },
    }),
    syncInbox: action((ctx) => syncMailbox(ctx)),
    // The support page's e-mail replies: only to the ticket's own customer.
    sendReply: action({
      args: { ticketId: id("supportTickets"), content: text, toEmail: text, subject: text, inReplyTo: optional(text) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const ticket = ticketDoc(ctx, args.ticketId);
        const config = emailConfigDoc(ctx);
        const refusal = config ? serverRefusal(smtpSettings(config)) : "Email is not configured";
        if (refusal) throw new Error(refusal);
        const customer = (ticket.customer ?? {}) as { email?: unknown };
        const recipient = typeof customer.email === "string" ? customer.email : "";
        if (ticket.source !== "email" || recipient === "") throw new Error("This ticket did not come in by e-mail");
        if (args.toEmail.trim().toLowerCase() !== recipient.trim().toLowerCase()) throw new Error("The recipient is not this ticket's customer");
        sendMail(ctx.db, organizationId, {
          ticketId: args.ticketId,
          from: String(config!.smtpFromAddress ?? config!.smtpUser ?? ""),
          fromName: typeof config!.smtpFromName === "string" ? config!.smtpFromName : undefined,
          to: recipient,
          subject: args.subject,
          body: args.content,
          inReplyTo: args.inReplyTo,
        });
        return null;
      },
    }),
  },
  seedMailbox,
);
