import { minute, type SeedContext } from "./context";

// The support mailbox: saved settings with both passwords, one ticket that
// came in by mail, and four new mails after the last synced UID, one of
// them a reply on that ticket.

export function seedMailbox(ctx: SeedContext): void {
  const { db, organizationId, now } = ctx;
  db.insert("emailConfigs", {
    organizationId,
    imapHost: "imap.northwind.test",
    imapPort: 993,
    imapUser: "support@northwind.test",
    imapTls: true,
    imapPassword: "dev-imap-password",
    smtpHost: "smtp.northwind.test",
    smtpPort: 587,
    smtpUser: "support@northwind.test",
    smtpTls: true,
    smtpPassword: "dev-smtp-password",
    smtpFromAddress: "support@northwind.test",
    smtpFromName: "Northwind Support",
    emailSyncEnabled: true,
    emailSyncInterval: 5,
    lastSyncUid: 1041,
  });
  db.insert("supportTickets", {
    organizationId,
    subject: "Invoice shows the wrong VAT number",
    customer: { name: "Priya Raman", email: "priya@contoso.test", company: "Contoso" },
    source: "email",
    status: "waiting_reply",
    priority: "high",
    sentiment: "negative",
    messages: [
      {
        id: "msg-1041",
        sender: "customer",
        senderName: "Priya Raman",
        content: "Our March invoice lists last year's VAT number.",
        timestamp: now - 90 * minute,
        isAiGenerated: false,
        messageId: "<vat-1041@contoso.test>",
      },
    ],
    escalation: "none",
    externalId: "email:<vat-1041@contoso.test>",
    linkedKnowledgeIds: [],
    createdAt: now - 90 * minute,
  });
  const mails = [
    {
      uid: 1042,
      messageId: "<export-1042@fabrikam.test>",
      fromName: "Tom Becker",
      fromEmail: "tom@fabrikam.test",
      subject: "CSV export stops at 1,000 rows",
      body: "The export from the reports page cuts off after 1,000 rows.",
      receivedAt: now - 30 * minute,
    },
    {
      uid: 1043,
      messageId: "<re-vat-1043@contoso.test>",
      inReplyTo: "<vat-1041@contoso.test>",
      fromName: "Priya Raman",
      fromEmail: "priya@contoso.test",
      subject: "Re: Invoice shows the wrong VAT number",
      body: "Any news? Our accountant needs it by Friday.",
      receivedAt: now - 20 * minute,
    },
    {
      uid: 1044,
      messageId: "<sso-1044@tailspin.test>",
      fromName: "Ana Ortiz",
      fromEmail: "ana@tailspin.test",
      subject: "SSO login loops back to the start",
      body: "After the identity provider screen we land on the sign-in page again.",
      receivedAt: now - 12 * minute,
    },
    {
      uid: 1045,
      messageId: "<seats-1045@litware.test>",
      fromEmail: "billing@litware.test",
      subject: "Adding five seats",
      body: "Please add five seats to our plan from next month.",
      receivedAt: now - 5 * minute,
    },
  ];
  for (const m of mails) db.insert("mailboxMessages", { organizationId, ...m });
}
