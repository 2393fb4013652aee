import type { Store } from "../store";

// The support mailbox's mail server, standing in for IMAP and SMTP: a fixed
// rule decides whether a connection would succeed, and the inbox is the
// table "mailboxMessages" (seeded, and scriptable through the seed control
// route), read by UID. A mail becomes a support ticket, or a reply on the
// ticket whose mail it answers.

export interface ServerSettings {
  host: string;
  port: number;
  user: string;
  password: string;
  tls: boolean;
}

/** null when the stand-in server would accept the connection, else the failure's text. */
export function serverRefusal(s: ServerSettings): string | null {
  const host = s.host.trim();
  if (host === "") return "No host given";
  if (!host.includes(".") || host.endsWith(".invalid")) return `getaddrinfo ENOTFOUND ${host}`;
  if (!Number.isInteger(s.port) || s.port < 1 || s.port > 65535) return `Port ${s.port} is out of range`;
  if (s.user.trim() === "") return "Authentication failed: no username";
  if (s.password === "") return "Authentication failed: no password";
  return null;
}

export interface Mail {
  uid: number;
  messageId: string;
  fromName?: string;
  fromEmail: string;
  subject: string;
  body: string;
  inReplyTo?: string;
  receivedAt: number;
}

/** The inbox's mails after a UID, oldest first. */
export function mailAfter(db: Store, organizationId: string, uid: number): Mail[] {
  return db
    .all("mailboxMessages")
    .filter((m) => m.organizationId === organizationId && Number(m.uid) > uid)
    .map((m) => ({
      uid: Number(m.uid),
      messageId: String(m.messageId),
      fromName: typeof m.fromName === "string" ? m.fromName : undefined,
      fromEmail: String(m.fromEmail),
      subject: String(m.subject ?? ""),
      body: String(m.body ?? ""),
      inReplyTo: typeof m.inReplyTo === "string" ? m.inReplyTo : undefined,
      receivedAt: Number(m.receivedAt ?? 0),
    }))
    .sort((a, b) => a.uid - b.uid);
}

const emailExternalId = (messageId: string) => `email:${messageId}`;

function customerMessage(mail: Mail) {
  return {
    id: `msg-${mail.uid}`,
    sender: "customer",
    senderName: mail.fromName ?? mail.fromEmail,
    content: mail.body,
    timestamp: mail.receivedAt,
    isAiGenerated: false,
    messageId: mail.messageId,
  };
}

/**
 * Files one mail: a reply (its In-Reply-To names a mail already on a ticket)
 * is added to that ticket, which opens again; any other mail is a new ticket.
 */
export function fileMail(db: Store, organizationId: string, mail: Mail): "created" | "updated" {
  const answered = mail.inReplyTo
    ? db.find(
        "supportTickets",
        (t) =>
          t.organizationId === organizationId &&
          (t.externalId === emailExternalId(mail.inReplyTo!) ||
            ((t.messages as Array<{ messageId?: string }> | undefined) ?? []).some((m) => m.messageId === mail.inReplyTo)),
      )
    : null;
  if (answered) {
    const messages = (answered.messages as unknown[] | undefined) ?? [];
    db.patch("supportTickets", answered._id, { messages: [...messages, customerMessage(mail)], status: "open" });
    return "updated";
  }
  db.insert("supportTickets", {
    organizationId,
    subject: mail.subject || "(no subject)",
    customer: { name: mail.fromName, email: mail.fromEmail },
    source: "email",
    status: "new",
    priority: "medium",
    messages: [customerMessage(mail)],
    escalation: "none",
    externalId: emailExternalId(mail.messageId),
    linkedKnowledgeIds: [],
    createdAt: mail.receivedAt,
  });
  return "created";
}

// The support page's e-mail replies: what the stand-in SMTP server would
// have sent, kept in the table "mailOutbox" (listed by a control route).

export interface OutgoingMail {
  /** The support ticket answered; none for a mail of another kind. */
  ticketId?: string;
  from: string;
  fromName?: string;
  to: string;
  subject: string;
  body: string;
  /** The message id of the mail answered; the thread's References start from it. */
  inReplyTo?: string;
}

/** One header's value on one line: a line break in a subject or id never starts another header. */
const headerValue = (value: string) => value.replace(/[\r\n]+/g, " ").trim();

/** Puts one mail into the outbox; answers its message id. */
export function sendMail(db: Store, organizationId: string, mail: OutgoingMail): string {
  const messageId = `<reply-${db.all("mailOutbox").length + 1}-${Date.now()}@${mail.from.split("@")[1] || "localhost"}>`;
  const inReplyTo = mail.inReplyTo === undefined ? undefined : headerValue(mail.inReplyTo);
  db.insert("mailOutbox", {
    organizationId,
    ticketId: mail.ticketId,
    messageId,
    from: mail.from,
    fromName: mail.fromName,
    to: mail.to,
    subject: headerValue(mail.subject),
    body: mail.body,
    inReplyTo,
    references: inReplyTo,
    sentAt: Date.now(),
  });
  return messageId;
}
