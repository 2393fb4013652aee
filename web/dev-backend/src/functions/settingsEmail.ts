import type { Doc } from "../store";
import { boolean, number, optional, text } from "./args";
import { currentUser, mutation, query, requireOrg, type Ctx } from "./registry";

// The support mailbox's settings, part of the "settings" module: the
// passwords are kept, never answered.

export const settingsEmailFunctions = {
  getEmailConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    return emailConfigAnswer(emailConfigDoc(ctx));
  }),
  updateEmailConfig: mutation({
    args: {
      imapHost: text,
      imapPort: number,
      imapUser: text,
      imapTls: boolean,
      smtpHost: text,
      smtpPort: number,
      smtpUser: text,
      smtpTls: boolean,
      smtpFromAddress: text,
      smtpFromName: text,
      emailSyncEnabled: boolean,
      emailSyncInterval: number,
      imapPassword: optional(text),
      smtpPassword: optional(text),
    },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const {
        imapHost,
        imapPort,
        imapUser,
        imapTls,
        smtpHost,
        smtpPort,
        smtpUser,
        smtpTls,
        smtpFromAddress,
        smtpFromName,
        emailSyncEnabled,
        emailSyncInterval,
      } = args;
      // A password left out keeps the stored one.
      const fields = {
        imapHost,
        imapPort,
        imapUser,
        imapTls,
        smtpHost,
        smtpPort,
        smtpUser,
        smtpTls,
        smtpFromAddress,
        smtpFromName,
        emailSyncEnabled,
        emailSyncInterval,
        imapPassword: args.imapPassword,
        smtpPassword: args.smtpPassword,
      };
      const doc = emailConfigDoc(ctx);
      if (doc) ctx.db.patch("emailConfigs", doc._id, fields);
      else ctx.db.insert("emailConfigs", { organizationId, ...fields });
      return null;
    },
  }),
};

/** The organisation's mailbox settings as stored, passwords included; null when never saved. */
export function emailConfigDoc(ctx: Ctx): Doc | null {
  const user = currentUser(ctx);
  if (!user) return null;
  return ctx.db.find("emailConfigs", (d) => d.organizationId === user.organizationId);
}

const emailConfigFields = [
  "imapHost",
  "imapPort",
  "imapUser",
  "imapTls",
  "smtpHost",
  "smtpPort",
  "smtpUser",
  "smtpTls",
  "smtpFromAddress",
  "smtpFromName",
  "emailSyncEnabled",
  "emailSyncInterval",
  "lastSyncUid",
] as const;

function emailConfigAnswer(doc: Doc | null): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of emailConfigFields) if (doc?.[key] !== undefined) out[key] = doc[key];
  out.hasImapPassword = typeof doc?.imapPassword === "string" && doc.imapPassword !== "";
  out.hasSmtpPassword = typeof doc?.smtpPassword === "string" && doc.smtpPassword !== "";
  return out;
}
