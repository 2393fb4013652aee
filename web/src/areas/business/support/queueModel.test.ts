import { describe, expect, it } from "vitest";
import type { SupportTicket } from "../../../frame/backend";
import {
  articleLabels,
  canSend,
  customerLine,
  emailReply,
  escalationLine,
  indexResultText,
  inReplyToOf,
  messageCount,
  queueArgs,
  queueCounters,
  senderLine,
  sentimentOf,
  statusLabel,
  ticketAge,
  ticketButtons,
  visibleTickets,
  type StatusFilter,
} from "./queueModel";

const ticket = (status: string, extra: Partial<SupportTicket> = {}): SupportTicket => ({ _id: `t-${status}`, subject: `About ${status}`, status, ...extra });
const queue = ["new", "open", "waiting_reply", "resolved", "closed"].map((s) => ticket(s));

describe("status filters", () => {
  it.each<[string, StatusFilter, string[]]>([
    ["Active drops resolved and closed", "active", ["new", "open", "waiting_reply"]],
    ["All keeps every ticket, closed ones too", "all", ["new", "open", "waiting_reply", "resolved", "closed"]],
    ["Resolved shows what the back end answered", "resolved", ["new", "open", "waiting_reply", "resolved", "closed"]],
  ])("%s", (_title, filter, statuses) => {
    expect(visibleTickets(queue, filter).map((t) => t.status)).toEqual(statuses);
  });

  it.each<[string, StatusFilter, object]>([
    ["Active asks without a status", "active", {}],
    ["All asks without a status", "all", {}],
    ["Waiting asks for waiting_reply", "waiting_reply", { status: "waiting_reply" }],
    ["Resolved asks for resolved", "resolved", { status: "resolved" }],
  ])("%s", (_title, filter, args) => {
    expect(queueArgs(filter)).toEqual(args);
  });

  it("keeps the back end's order", () => {
    const list = [ticket("open", { _id: "b" }), ticket("new", { _id: "a" })];
    expect(visibleTickets(list, "active").map((t) => t._id)).toEqual(["b", "a"]);
  });
});

describe("counters", () => {
  it.each([
    [
      "adds new, open and waiting",
      { byStatus: { new: 2, open: 3, waiting_reply: 1, resolved: 9 }, bySentiment: { negative: 4 }, escalatedCount: 2 },
      { open: 6, negative: 4, escalated: 2 },
    ],
    ["a missing count reads as 0", { byStatus: { open: 1 } }, { open: 1, negative: 0, escalated: 0 }],
    ["no statistics yet", undefined, { open: 0, negative: 0, escalated: 0 }],
    ["no statistics at all", null, { open: 0, negative: 0, escalated: 0 }],
  ])("%s", (_title, stats, counters) => {
    expect(queueCounters(stats)).toEqual(counters);
  });
});

describe("labels and ages", () => {
  const now = 1_000_000_000_000;
  it.each([
    ["30 s", now - 30_000, "0m ago"],
    ["59 min", now - 59 * 60_000, "59m ago"],
    ["60 min", now - 60 * 60_000, "1h ago"],
    ["23 h 59 min", now - (24 * 60 - 1) * 60_000, "23h ago"],
    ["24 h", now - 24 * 3_600_000, "1d ago"],
    ["a moment ahead", now + 90_000, "0m ago"],
    ["no time", undefined, ""],
  ])("an age of %s", (_title, time, text) => {
    expect(ticketAge(time, now)).toBe(text);
  });

  it.each([
    ["one message", [{}], "1 msg"],
    ["none", [], "0 msgs"],
    ["no messages field", undefined, "0 msgs"],
    ["three", [{}, {}, {}], "3 msgs"],
  ])("%s", (_title, messages, text) => {
    expect(messageCount(messages)).toBe(text);
  });

  it.each([
    ["waiting_reply", "Waiting"],
    ["closed", "Closed"],
    ["on_hold", "on_hold"],
  ])("status %s reads %s", (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });

  it.each([
    ["negative", "Negative"],
    ["positive", "Positive"],
    [undefined, "Unknown"],
    ["angry", "Unknown"],
  ])("sentiment %s reads %s", (sentiment, label) => {
    expect(sentimentOf(sentiment).label).toBe(label);
  });

  it.each([
    ["name and company", { name: "Lena", company: "Adatum" }, "Lena · Adatum"],
    ["name only", { name: "Lena" }, "Lena"],
    ["no customer", undefined, ""],
  ])("customer line with %s", (_title, customer, text) => {
    expect(customerLine(customer)).toBe(text);
  });

  it.each([
    ["a customer's", { id: "1", sender: "customer", senderName: "Lena", content: "", timestamp: 0 }, "Lena"],
    ["an AI agent's", { id: "2", sender: "agent", senderName: "Support Agent", content: "", timestamp: 0, isAiGenerated: true }, "Support Agent (AI)"],
    ["a nameless agent's", { id: "3", sender: "agent", content: "", timestamp: 0 }, "agent"],
    ["a system message's", { id: "4", sender: "system", content: "", timestamp: 0 }, null],
  ])("sender line of %s message", (_title, message, line) => {
    expect(senderLine(message)).toBe(line);
  });
});

describe("a ticket's buttons and escalation", () => {
  it.each([
    ["new", ["escalate", "resolve"]],
    ["waiting_reply", ["escalate", "resolve"]],
    ["on_hold", ["escalate", "resolve"]],
    ["resolved", ["close"]],
    ["closed", []],
  ])("%s offers %j", (status, buttons) => {
    expect(ticketButtons(status)).toEqual(buttons);
  });

  it.each([
    ["not escalated", { escalation: "none" }, null],
    ["no escalation field", {}, null],
    ["escalated with a reason", { escalation: "human", escalationReason: "Escalated by support agent" }, "Escalated to Human — Escalated by support agent"],
    ["escalated without one", { escalation: "human" }, "Escalated to Human"],
  ])("%s", (_title, fields, line) => {
    expect(escalationLine(fields)).toBe(line);
  });
});

describe("sending", () => {
  it.each([
    ["blanks only", "   \n ", false, false],
    ["text", "  hi ", false, true],
    ["text while busy", "hi", true, false],
  ])("%s", (_title, reply, busy, can) => {
    expect(canSend(reply, busy)).toBe(can);
  });

  it.each([
    ["email:<id>", "email:<a@b.test>", "<a@b.test>"],
    ["only the first prefix", "email:email:x", "email:x"],
    ["no external id", undefined, undefined],
  ])("the thread id of %s", (_title, externalId, inReplyTo) => {
    expect(inReplyToOf(externalId)).toBe(inReplyTo);
  });

  it("mails the customer with the subject and thread, text as typed", () => {
    const t = ticket("open", { source: "email", customer: { email: "lena@adatum.test" }, externalId: "email:<c-1@adatum.test>" });
    expect(emailReply(t, "  hi ")).toEqual({
      ticketId: "t-open",
      content: "  hi ",
      toEmail: "lena@adatum.test",
      subject: "About open",
      inReplyTo: "<c-1@adatum.test>",
    });
  });

  it.each([
    ["a web ticket", { source: "web", customer: { email: "x@y.test" } }],
    ["an e-mail ticket without an address", { source: "email", customer: { name: "X" } }],
  ])("%s is not answered by e-mail", (_title, fields) => {
    expect(emailReply(ticket("open", fields), "hi")).toBeNull();
  });
});

describe("knowledge and indexing", () => {
  it("numbers the related articles from 1", () => {
    expect(articleLabels(["k1", "k2"])).toEqual(["Article 1", "Article 2"]);
    expect(articleLabels(undefined)).toEqual([]);
  });

  it.each([
    ["a success", { success: true, contentLength: 312 }, "Indexed 312 chars"],
    ["a refusal with its error", { success: false, error: "Could not fetch" }, "Could not fetch"],
    ["a refusal without one", { success: false }, "Failed"],
    ["no answer", null, "Failed"],
  ])("%s", (_title, answer, text) => {
    expect(indexResultText(answer)).toBe(text);
  });
});
