import { minute, type SeedContext } from "./context";

const hour = 60 * minute;
const day = 24 * hour;

// The support queue beside the mailbox's ticket: every status, priority and
// sentiment (one without a reading), e-mail tickets with the customer's
// message id, an escalated one, one with a suggested reply and related
// knowledge, and one without messages.

type Seeded = Record<string, unknown> & { subject: string; age: number };

function customerSays(id: string, name: string, content: string, at: number, messageId?: string) {
  return { id, sender: "customer", senderName: name, content, timestamp: at, isAiGenerated: false, ...(messageId ? { messageId } : {}) };
}

export function seedSupport({ db, organizationId, now }: SeedContext): void {
  const knowledge = (title: string) => db.find("knowledgeEntries", (e) => e.organizationId === organizationId && e.title === title)?._id;
  const linked = [knowledge("Refund policy"), knowledge("Support macros")].filter((k): k is string => typeof k === "string");
  const tickets: Seeded[] = [
    {
      subject: 'Checkout fails with "card declined"',
      customer: { name: "Lena Fischer", email: "lena@adatum.test", company: "Adatum" },
      source: "email",
      status: "new",
      priority: "urgent",
      sentiment: "negative",
      age: 2 * hour,
      externalId: "email:<checkout-2201@adatum.test>",
      messages: [
        customerSays(
          "msg-2201",
          "Lena Fischer",
          "Every card we try is declined at checkout.\nOur customers cannot pay since this morning.",
          now - 2 * hour,
          "<checkout-2201@adatum.test>",
        ),
      ],
    },
    {
      subject: "Dashboard charts load slowly",
      customer: { name: "Marco Silva", email: "marco@wingtip.test", company: "Wingtip Toys" },
      source: "chat",
      status: "open",
      priority: "medium",
      sentiment: "neutral",
      age: 5 * hour,
      escalation: "human",
      escalationReason: "Customer asked for a call",
      messages: [
        customerSays("msg-3101", "Marco Silva", "The sales dashboard takes half a minute to draw its charts.", now - 5 * hour),
        {
          id: "msg-3102",
          sender: "agent",
          senderName: "Support Agent",
          content: "Thanks Marco, which date range do you have selected?",
          timestamp: now - 4 * hour,
          isAiGenerated: false,
        },
        customerSays("msg-3103", "Marco Silva", "The last twelve months. Could someone call me?", now - 3 * hour),
        {
          id: "msg-3104",
          sender: "system",
          content: "Escalated to a human: Customer asked for a call",
          timestamp: now - 3 * hour + minute,
          isAiGenerated: false,
        },
      ],
      firstResponseAt: now - 4 * hour,
    },
    {
      subject: "Refund for a duplicate charge",
      customer: { name: "Grace Okafor", email: "grace@lucerne.test", company: "Lucerne Publishing" },
      source: "email",
      status: "open",
      priority: "low",
      sentiment: "positive",
      age: 26 * hour,
      externalId: "email:<refund-2190@lucerne.test>",
      suggestedReply:
        "Hi Grace,\n\nThanks for letting us know. We have refunded the duplicate charge; it shows on your statement within 5 business days.\n\nBest regards,\nNorthwind Support",
      linkedKnowledgeIds: linked,
      messages: [
        customerSays(
          "msg-2190",
          "Grace Okafor",
          "We were charged twice for the March invoice. Happy with the product otherwise!",
          now - 26 * hour,
          "<refund-2190@lucerne.test>",
        ),
      ],
    },
    {
      subject: "Password reset mail never arrives",
      customer: { name: "Ivan Petrov", email: "ivan@proseware.test" },
      source: "web",
      status: "new",
      priority: "high",
      age: 40 * minute,
      messages: [],
    },
    {
      subject: "Bulk edit of product prices",
      customer: { name: "Sara Lind", email: "sara@coho.test", company: "Coho Winery" },
      source: "email",
      status: "resolved",
      priority: "medium",
      sentiment: "positive",
      age: 3 * day,
      externalId: "email:<prices-2150@coho.test>",
      firstResponseAt: now - 3 * day + 20 * minute,
      messages: [
        customerSays("msg-2150", "Sara Lind", "Can we change the prices of 300 products at once?", now - 3 * day, "<prices-2150@coho.test>"),
        {
          id: "msg-2151",
          sender: "agent",
          senderName: "Support Agent",
          content: "Yes: Catalog → Bulk edit takes a CSV with SKU and price.",
          timestamp: now - 3 * day + 20 * minute,
          isAiGenerated: true,
        },
      ],
    },
    {
      subject: "API rate limit for nightly sync",
      customer: { name: "Noah Kim", email: "noah@fourthcoffee.test", company: "Fourth Coffee" },
      source: "api",
      status: "closed",
      priority: "low",
      sentiment: "neutral",
      age: 9 * day,
      firstResponseAt: now - 9 * day + hour,
      messages: [
        customerSays("msg-1880", "Noah Kim", "Our nightly sync hits the rate limit around 2 am.", now - 9 * day),
        {
          id: "msg-1881",
          sender: "agent",
          senderName: "Support Agent",
          content: "The limit is 600 requests per minute; batching the product calls keeps you under it.",
          timestamp: now - 9 * day + hour,
          isAiGenerated: false,
        },
      ],
    },
  ];
  for (const { age, ...ticket } of tickets) {
    db.insert("supportTickets", { organizationId, escalation: "none", linkedKnowledgeIds: [], ...ticket, createdAt: now - age });
  }
}
