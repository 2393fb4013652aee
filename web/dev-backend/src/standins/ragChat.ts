import type { Store } from "../store";

// The workspace assistant, standing in for retrieval and a model: it answers
// in Markdown from the organisation's knowledge entries and the items synced
// from connected services (the table "connectorItems"), and carries out the
// three actions the chat shows as cards. Which one is decided by plain
// keyword rules on the question.

export interface Source {
  title: string;
  type: string;
  connectorSource?: string;
  sourceUrl?: string;
}

export type Intent =
  | { kind: "schedule"; what: string }
  | { kind: "task"; title: string }
  | { kind: "brief"; type: "dashboard" | "report" | "memo"; subject: string }
  | { kind: "answer" };

const cap = (s: string) => (s === "" ? s : s[0]!.toUpperCase() + s.slice(1));
const clean = (s: string) =>
  s
    .trim()
    .replace(/[.?!]+$/, "")
    .trim();

/** What the question asks for: an automation, a task, a brief, or an answer. */
export function intentOf(message: string): Intent {
  const m = message.trim();
  const schedule = /^schedule\b\s*(.*)$/i.exec(m);
  if (schedule) return { kind: "schedule", what: clean(schedule[1]!) || "the report" };
  const task = /^(?:have|ask|get)\s+(\w+)\s+(?:to\s+)?(.+)$/i.exec(m) ?? /^(?:create|add|open|make)\s+an?\s+task\s+(?:to\s+)?(.+)$/i.exec(m);
  if (task) return { kind: "task", title: cap(clean(task[2] ?? task[1]!)) };
  const brief = /\b(?:create|make|build|draft|generate|prepare)\b.*?\b(dashboard|report|memo)\b(?:\s+(?:about|of|on|for)\s+(.+))?/i.exec(m);
  if (brief) {
    const type = brief[1]!.toLowerCase() as "dashboard" | "report" | "memo";
    const after = brief[2] ? clean(brief[2]) : clean(m.slice((brief.index ?? 0) + brief[0].length));
    return { kind: "brief", type, subject: after || "the workspace" };
  }
  return { kind: "answer" };
}

const words = (s: string) => new Set(s.toLowerCase().match(/[a-z0-9]{4,}/g) ?? []);

/** Knowledge entries and synced items sharing a word with the question; the newest few when none does. */
export function sourcesFor(db: Store, organizationId: string, message: string): { sources: Source[]; notes: string[] } {
  const asked = words(message);
  const entries = db.all("knowledgeEntries").filter((e) => e.organizationId === organizationId);
  const items = db.all("connectorItems").filter((e) => e.organizationId === organizationId);
  const hits = (text: unknown) => [...words(String(text ?? ""))].some((w) => asked.has(w));
  const matched = entries.filter((e) => hits(`${e.title} ${e.content} ${(e.tags as string[] | undefined)?.join(" ")}`));
  const chosen = (matched.length > 0 ? matched : [...entries].sort((a, b) => Number(b.createdAt ?? 0) - Number(a.createdAt ?? 0))).slice(0, 3);
  const sources: Source[] = [
    ...chosen.map((e) => ({ title: String(e.title ?? ""), type: "doc", ...(typeof e.sourceUrl === "string" ? { sourceUrl: e.sourceUrl } : {}) })),
    ...items.map((i) => ({
      title: String(i.title ?? ""),
      type: String(i.type ?? "connector"),
      ...(typeof i.connectorSource === "string" ? { connectorSource: i.connectorSource } : {}),
      ...(typeof i.sourceUrl === "string" ? { sourceUrl: i.sourceUrl } : {}),
    })),
  ];
  const notes = chosen.map((e) => `**${String(e.title)}**: ${String(e.summary ?? String(e.content ?? "").split("\n")[0])}`);
  return { sources, notes };
}

/** The blocks of a brief made from a request: a realistic mix of the block types. */
export function briefBlocks(type: string, subject: string): { id: string; type: string; content: string }[] {
  const block = (i: number, t: string, content: unknown) => ({
    id: `ai-${i}`,
    type: t,
    content: typeof content === "string" ? content : JSON.stringify(content),
  });
  return [
    block(0, "heading", `${cap(subject)} at a glance`),
    block(1, "text", `This ${type} gathers what the workspace knows about ${subject}: volume, sentiment and the themes that keep coming back.`),
    block(2, "metric", [
      { label: "Responses", value: "1,284", change: "+18%", trend: "up" },
      { label: "Satisfaction", value: "4.3 / 5", change: "+0.2", trend: "up" },
      { label: "Open issues", value: "37", change: "-9%", trend: "down" },
    ]),
    block(3, "chart", { labels: ["Checkout", "Search", "Onboarding", "Billing"], values: [42, 31, 18, 9] }),
    block(4, "table", {
      headers: ["Theme", "Mentions", "Owner"],
      rows: [
        ["Faster checkout", "412", "Storefront"],
        ["Better search filters", "305", "Catalog"],
        ["Clearer invoices", "122", "Billing"],
      ],
    }),
    block(5, "callout", "Checkout speed is the most requested change for the third month running."),
    block(6, "quote", "“If paying took one click I would order twice as often.” — a Growth-tier customer"),
  ];
}

export const BRIEF_TITLE_MAX = 80;

export function briefTitle(type: string, subject: string): string {
  return `${cap(subject)} ${type}`.slice(0, BRIEF_TITLE_MAX);
}
