import type { Doc } from "../store";

// The support AI, standing in for the model the service asks: a suggested
// reply built from the ticket itself, a sentiment reading from the
// customer's words, and documentation pages answered from a seeded table
// of addresses (nothing is fetched).

export const SUGGEST_STAND_IN_MS = 450;
export const SENTIMENT_STAND_IN_MS = 250;

type Message = { sender?: unknown; content?: unknown };

const messagesOf = (ticket: Doc): Message[] => (Array.isArray(ticket.messages) ? (ticket.messages as Message[]) : []);
const customerWords = (ticket: Doc) =>
  messagesOf(ticket)
    .filter((m) => m.sender === "customer" && typeof m.content === "string")
    .map((m) => m.content as string);

/** A reply to the ticket's customer that names what they wrote about, signed by the support team. */
export function suggestedReply(ticket: Doc, articleTitles: string[]): string {
  const customer = (ticket.customer ?? {}) as { name?: unknown };
  const first = typeof customer.name === "string" && customer.name.trim() !== "" ? customer.name.trim().split(/\s+/)[0] : "there";
  const subject = typeof ticket.subject === "string" && ticket.subject !== "" ? ticket.subject : "your request";
  const said = customerWords(ticket);
  const lines = [`Hi ${first},`, "", `Thank you for contacting us about "${subject}".`];
  lines.push(
    said.length > 0
      ? "We have looked into what you described and are on it; we will update you as soon as it is fixed."
      : "Could you tell us a little more about what you are seeing?",
  );
  if (articleTitles.length > 0) lines.push(`In the meantime, our article "${articleTitles[0]}" may help.`);
  lines.push("", "Best regards,", "Northwind Support");
  return lines.join("\n");
}

const negative = ["cannot", "can't", "declined", "broken", "angry", "unacceptable", "wrong", "fails", "failed", "never", "worst", "refund", "loops"];
const positive = ["thanks", "thank", "love", "great", "happy", "awesome", "perfect", "glad"];

/** "negative", "positive" or "neutral" from the customer's words; neutral when they said nothing. */
export function sentimentOf(ticket: Doc): "negative" | "positive" | "neutral" {
  const words = customerWords(ticket)
    .join(" ")
    .toLowerCase()
    .split(/[^a-z']+/);
  const score = words.reduce((s, w) => s + (positive.includes(w) ? 1 : 0) - (negative.includes(w) ? 1 : 0), 0);
  return score < 0 ? "negative" : score > 0 ? "positive" : "neutral";
}

/** The refusal of an address that is not http or https, or null. */
export function addressRefusal(url: string): string | null {
  try {
    const u = new URL(url.trim());
    return u.protocol === "http:" || u.protocol === "https:" ? null : "Only http and https addresses can be indexed";
  } catch {
    return "Invalid URL";
  }
}
