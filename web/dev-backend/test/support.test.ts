// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

// The support queue, its rules, the AI help, the e-mail replies into the
// outbox and the automation level, through the real client.

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;

type Ticket = {
  _id: string;
  subject: string;
  status: string;
  createdAt: number;
  messages: Array<Record<string, unknown>>;
  firstResponseAt?: number;
  suggestedReply?: string;
  sentiment?: string;
  escalation?: string;
  customer?: { email?: string };
};
type Rule = { _id: string; name: string; description?: string; enabled: boolean; priority: number };
const rows = async <T = Record<string, unknown>>(table: string) => (await (await control(`rows?table=${table}`)).json()) as T[];
const errorOf = (p: Promise<unknown>) =>
  p.then(
    () => {
      throw new Error("expected a failure");
    },
    (e: unknown) => (e as Error).message,
  );
const outbox = async () => (await (await control("outbox")).json()) as Array<Record<string, unknown>>;

async function signedIn(email?: string) {
  const c = client();
  await signIn(c, email);
  return c;
}

const ticketNamed = async (prefix: string) => (await rows<Ticket>("supportTickets")).find((x) => x.subject.startsWith(prefix))!;

describe("support queue", () => {
  it("lists newest first, filters by status, and counts by status, sentiment and escalation", async () => {
    const c = await signedIn("mia@northwind.test");
    const all = await nextValue<Ticket[]>(c, "support:listQueue", {}, () => true);
    expect(new Set(all.map((x) => x.status))).toEqual(new Set(["new", "open", "waiting_reply", "resolved", "closed"]));
    expect(all.map((x) => x.createdAt)).toEqual([...all.map((x) => x.createdAt)].sort((p, q) => q - p));
    const open = await nextValue<Ticket[]>(c, "support:listQueue", { status: "open" }, () => true);
    expect(open.map((x) => x._id)).toEqual(all.filter((x) => x.status === "open").map((x) => x._id));
    const stats = await nextValue<{ byStatus: Record<string, number>; bySentiment: Record<string, number>; escalatedCount: number }>(
      c,
      "support:getQueueStats",
      {},
      () => true,
    );
    expect(Object.values(stats.byStatus).reduce((s, n) => s + n, 0)).toBe(all.length);
    expect(stats.escalatedCount).toBe(all.filter((x) => x.escalation !== "none").length);
    expect(stats.bySentiment.negative).toBe(all.filter((x) => x.sentiment === "negative").length);
  });

  it("stores a reply as typed, pushes it, and sets the first response once", async () => {
    const c = await signedIn();
    const ticket = await ticketNamed("Checkout fails");
    const pushed = nextValue<Ticket | null>(c, "support:getTicket", { id: ticket._id }, (v) => (v?.messages.length ?? 0) === 2);
    await c.mutation(m("support:addReply"), { ticketId: ticket._id, content: "  hi ", sender: "agent", senderName: "Support Agent" });
    const after = (await pushed)!;
    expect(after.messages[1]).toMatchObject({ sender: "agent", senderName: "Support Agent", content: "  hi ", isAiGenerated: false });
    const first = after.firstResponseAt;
    expect(typeof first).toBe("number");
    await c.mutation(m("support:addReply"), { ticketId: ticket._id, content: "again", sender: "agent", senderName: "Support Agent" });
    expect((await ticketNamed("Checkout fails")).firstResponseAt).toBe(first);
    expect(await errorOf(c.mutation(m("support:addReply"), { ticketId: ticket._id, content: "   ", sender: "agent", senderName: "Support Agent" }))).toContain(
      "A reply needs some text",
    );
    expect(await errorOf(c.mutation(m("support:addReply"), { ticketId: ticket._id, content: "x", sender: "robot" }))).toContain("ArgumentValidationError");
  });

  it("closes a ticket only once it is resolved", async () => {
    const c = await signedIn();
    const ticket = await ticketNamed("Checkout fails");
    expect(await errorOf(c.mutation(m("support:closeTicket"), { ticketId: ticket._id }))).toContain("Only a resolved ticket can be closed");
    await c.mutation(m("support:escalateToHuman"), { ticketId: ticket._id, reason: "Escalated by support agent" });
    await c.mutation(m("support:resolveTicket"), { ticketId: ticket._id, resolution: "Resolved by support agent" });
    await c.mutation(m("support:closeTicket"), { ticketId: ticket._id });
    expect(await ticketNamed("Checkout fails")).toMatchObject({
      status: "closed",
      escalation: "human",
      escalationReason: "Escalated by support agent",
      resolution: "Resolved by support agent",
    });
  });

  it("shows another organisation nothing and refuses its writes", async () => {
    const ticket = await ticketNamed("Checkout fails");
    const other = await signedIn(addOtherOrganization(t.dev));
    expect(await nextValue(other, "support:listQueue", {}, () => true)).toEqual([]);
    expect(await nextValue(other, "support:getTicket", { id: ticket._id }, () => true)).toBeNull();
    expect(await nextValue(other, "supportRules:list", {}, () => true)).toEqual([]);
    expect(await errorOf(other.mutation(m("support:resolveTicket"), { ticketId: ticket._id }))).toContain("not found");
    expect(await errorOf(other.action(a("actions/supportAI:suggestReply"), { ticketId: ticket._id }))).toContain("not found");
  });
});

describe("e-mail replies", () => {
  it("puts the reply to the ticket's customer into the outbox with the subject and thread", async () => {
    const c = await signedIn();
    const ticket = await ticketNamed("Checkout fails");
    await c.action(a("actions/syncEmail:sendReply"), {
      ticketId: ticket._id,
      content: "On it.",
      toEmail: "Lena@Adatum.test",
      subject: "Checkout fails\r\nBcc: all@x.test",
      inReplyTo: "<checkout-2201@adatum.test>",
    });
    expect(await outbox()).toEqual([
      expect.objectContaining({
        to: "lena@adatum.test",
        from: "support@northwind.test",
        subject: "Checkout fails Bcc: all@x.test",
        body: "On it.",
        inReplyTo: "<checkout-2201@adatum.test>",
        ticketId: ticket._id,
      }),
    ]);
  });

  it.each([
    ["another address", "Checkout fails", "someone@else.test", "The recipient is not this ticket's customer"],
    ["a ticket that did not come by mail", "Dashboard charts", "marco@wingtip.test", "This ticket did not come in by e-mail"],
  ])("refuses %s and sends nothing", async (_title, subject, toEmail, text) => {
    const c = await signedIn();
    const ticket = await ticketNamed(subject);
    expect(await errorOf(c.action(a("actions/syncEmail:sendReply"), { ticketId: ticket._id, content: "x", toEmail, subject }))).toContain(text);
    expect(await outbox()).toEqual([]);
  });
});

describe("support AI", () => {
  it("writes a suggestion built from the ticket, and a sentiment reading, onto the record", async () => {
    const c = await signedIn();
    const ticket = await ticketNamed("Checkout fails");
    const suggested = nextValue<Ticket | null>(c, "support:getTicket", { id: ticket._id }, (v) => typeof v?.suggestedReply === "string");
    expect(await c.action(a("actions/supportAI:suggestReply"), { ticketId: ticket._id })).toBeNull();
    expect((await suggested)!.suggestedReply).toMatch(/^Hi Lena,\n\nThank you for contacting us about "Checkout fails/);
    const grace = await ticketNamed("Refund for a duplicate");
    await c.action(a("actions/supportAI:suggestReply"), { ticketId: grace._id });
    expect((await ticketNamed("Refund for a duplicate")).suggestedReply).toContain('our article "Refund policy"');
    await c.action(a("actions/supportAI:analyzeSentiment"), { ticketId: grace._id });
    expect((await ticketNamed("Refund for a duplicate")).sentiment).toBe("positive");
    const silent = await ticketNamed("Password reset");
    expect(silent.sentiment).toBeUndefined();
    await c.action(a("actions/supportAI:analyzeSentiment"), { ticketId: silent._id });
    expect((await ticketNamed("Password reset")).sentiment).toBe("neutral");
  });

  it.each([
    ["a seeded page", "https://help.northwind.test/articles/password-reset", true, undefined],
    ["an unknown page", "https://help.northwind.test/nope", false, "Could not fetch https://help.northwind.test/nope: 404 Not Found"],
    ["a file address", "file:///etc/passwd", false, "Only http and https addresses can be indexed"],
    ["no address", "not a url", false, "Invalid URL"],
  ])("indexes %s only from the stand-in's table", async (_title, url, success, error) => {
    const c = await signedIn();
    const before = (await rows("knowledgeEntries")).length;
    const answer = (await c.action(a("actions/supportAI:indexDocumentation"), { url, title: "Article" })) as {
      success: boolean;
      contentLength?: number;
      error?: string;
    };
    expect(answer.success).toBe(success);
    expect(answer.error).toBe(error);
    expect((await rows("knowledgeEntries")).length).toBe(before + (success ? 1 : 0));
    if (success) {
      const entry = (await rows<{ sourceUrl?: string; content: string; title: string }>("knowledgeEntries")).find((e) => e.sourceUrl === url)!;
      expect(answer.contentLength).toBe(entry.content.length);
      // Indexed again: the entry is refreshed, not doubled.
      await c.action(a("actions/supportAI:indexDocumentation"), { url, title: "Renamed" });
      expect((await rows<{ sourceUrl?: string; title: string }>("knowledgeEntries")).filter((e) => e.sourceUrl === url).map((e) => e.title)).toEqual([
        "Renamed",
      ]);
    }
  });
});

describe("support rules", () => {
  it("creates, updates (a left-out description removed), switches and removes a rule, pushing each change", async () => {
    const c = await signedIn("mia@northwind.test");
    const first = await nextValue<Rule[]>(c, "supportRules:list", {}, () => true);
    const fields = {
      name: " Tag VIPs ",
      description: "For big customers",
      trigger: "ticket_created",
      priority: 0,
      conditions: [{ field: "customer.company", operator: "contains", value: "Adatum" }],
      actions: [{ type: "add_tag", value: "vip" }],
    };
    const created = nextValue<Rule[]>(c, "supportRules:list", {}, (v) => v.length === first.length + 1);
    const id = (await c.mutation(m("supportRules:create"), { ...fields, enabled: true })) as string;
    const list = await created;
    expect(list[0]).toMatchObject({ _id: id, name: " Tag VIPs ", priority: 0, enabled: true, triggerCount: 0 });
    await c.mutation(m("supportRules:update"), { id, name: "Tag VIPs", trigger: "reply_received", priority: 3, conditions: [], actions: [] });
    const updated = (await rows<Rule & { trigger: string }>("supportRules")).find((r) => r._id === id)!;
    expect(updated).toMatchObject({ name: "Tag VIPs", trigger: "reply_received", priority: 3 });
    expect("description" in updated).toBe(false);
    await c.mutation(m("supportRules:toggleEnabled"), { id });
    expect((await rows<Rule>("supportRules")).find((r) => r._id === id)!.enabled).toBe(false);
    await c.mutation(m("supportRules:remove"), { id });
    expect((await rows<Rule>("supportRules")).some((r) => r._id === id)).toBe(false);
  });

  it.each([
    ["a blank name", { name: "  " }, "A rule needs a name"],
    ["an unknown trigger", { trigger: "ticket_reopened" }, "ArgumentValidationError"],
    ["an unknown operator", { conditions: [{ field: "priority", operator: "matches", value: "x" }] }, "ArgumentValidationError"],
  ])("refuses %s", async (_title, change, text) => {
    const c = await signedIn();
    const base = { name: "R", trigger: "ticket_created", priority: 1, conditions: [], actions: [], enabled: true };
    expect(await errorOf(c.mutation(m("supportRules:create"), { ...base, ...change }))).toContain(text);
  });
});

describe("support automation level", () => {
  it("reads off until set, stores a level and refuses an unknown one", async () => {
    const c = await signedIn();
    expect(await nextValue(c, "settings:getSupportConfig", {}, () => true)).toEqual({ autonomy: "off" });
    const pushed = nextValue<{ autonomy: string }>(c, "settings:getSupportConfig", {}, (v) => v.autonomy === "hybrid");
    await c.mutation(m("settings:setSupportAutonomy"), { autonomy: "hybrid" });
    await pushed;
    expect(await errorOf(c.mutation(m("settings:setSupportAutonomy"), { autonomy: "full" }))).toContain("ArgumentValidationError");
  });
});
