// The deliverables panel's rules: which output it shows, its documents and
// earlier versions, the export names and the JSON export. No React here.
import type { AgentLog, TaskMessage } from "../../../frame/backend";
import type { DeliverableClass } from "./files";

/** An output as the panel shows it: a completion, or a chat message standing in for one. */
export interface Output {
  _id: string;
  content: string;
  timestamp?: number;
  metadata?: AgentLog["metadata"];
}

const FALLBACK_MESSAGE = 200;
const LONG_OUTPUT = 500;

const lengthOf = (o: { content?: string }) => (o.content ?? "").length;

function longest<T extends { content?: string }>(items: readonly T[]): T | undefined {
  let best: T | undefined;
  for (const item of items) if (!best || lengthOf(item) >= lengthOf(best)) best = item;
  return best;
}

const asOutput = (l: AgentLog): Output => ({ _id: l._id, content: l.content ?? "", timestamp: l.timestamp, metadata: l.metadata });

export const completionsOf = (logs: readonly AgentLog[]) => logs.filter((l) => (l.type ?? l.logType) === "completion");

/**
 * The output to show: the longest completion when it is over 1.5 times the
 * last ordinary completion and over 500 characters, else that last one;
 * without completions, the longest agent message over 200 characters once
 * the messages are known.
 */
export function selectBestOutput(logs: readonly AgentLog[], messages: readonly TaskMessage[] | undefined): Output | undefined {
  const completions = completionsOf(logs);
  if (completions.length === 0) {
    if (!messages) return undefined;
    const m = longest(messages.filter((x) => x.fromAgentId && x.fromAgentId !== "human" && x.fromAgentId !== "system" && x.content.length > FALLBACK_MESSAGE));
    return m ? { _id: m._id, content: m.content, timestamp: m.timestamp } : undefined;
  }
  const long = longest(completions)!;
  const ordinary = completions.filter((c) => !c.metadata?.type);
  const last = ordinary.at(-1) ?? completions.at(-1)!;
  return asOutput(lengthOf(long) > 1.5 * lengthOf(last) && lengthOf(long) > LONG_OUTPUT ? long : last);
}

/** The completions that hold one file the agent wrote. */
export const documentsOf = (logs: readonly AgentLog[]) => completionsOf(logs).filter((l) => l.metadata?.type === "file");

/** A document chip's label and tooltip. */
export function documentChip(doc: AgentLog, index: number): { label: string; tooltip: string } {
  return { label: doc.metadata?.filename || `Document ${index + 1}`, tooltip: doc.metadata?.path || "Document" };
}

export interface Version {
  label: string;
  log: AgentLog;
  preview: string;
}

const VERSION_PREVIEW = 500;

/** Every completion but the last, newest first, as "v<n>" … "v1", cut at 500 characters. */
export function previousVersions(logs: readonly AgentLog[]): Version[] {
  const earlier = completionsOf(logs).slice(0, -1);
  return earlier
    .map((log, i) => {
      const text = log.content ?? "";
      return { label: `v${i + 1}`, log, preview: text.length > VERSION_PREVIEW ? `${text.slice(0, VERSION_PREVIEW)}...` : text };
    })
    .reverse();
}

export const versionsHeading = (n: number) => `${n} previous version${n > 1 ? "s" : ""}`;

export const CLASS_LABELS: Readonly<Record<DeliverableClass, string>> = { code: "Code", marketing: "Content", plan: "Plan", mixed: "Output" };

/** Every character outside A-Z, a-z, 0-9, "_" and "-" as "-", runs of "-" as one, lower-cased. */
export function safeExportName(name: string): string {
  return name
    .replace(/[^A-Za-z0-9_-]/g, "-")
    .replace(/-+/g, "-")
    .toLowerCase();
}

/** A title as file names and made-up addresses carry it: runs of blanks as "-", lower-cased. */
export const slugTitle = (title: string) => title.replace(/\s+/g, "-").toLowerCase();

/** The address field's made-up address of an assembled page. */
export const appAddress = (title: string) => `https://${slugTitle(title)}.app`;

/** The name a previewed page downloads under. */
export const htmlFileName = (title: string) => `${slugTitle(title)}.html`;

export interface Section {
  heading: string;
  level: number;
  body: string;
}

/** The text cut at its headings of one to three "#"; text before the first heading is "(intro)". */
export function splitMarkdownSections(markdown: string): Section[] {
  const sections: Array<{ heading: string; level: number; lines: string[] }> = [];
  for (const line of markdown.split("\n")) {
    const heading = /^(#{1,3})\s+(.+)$/.exec(line);
    if (heading) {
      sections.push({ heading: heading[2]!.trim(), level: heading[1]!.length, lines: [] });
      continue;
    }
    const current = sections.at(-1);
    if (current) current.lines.push(line);
    else if (line.trim() !== "") sections.push({ heading: "(intro)", level: 0, lines: [line] });
  }
  return sections.map((s) => ({ heading: s.heading, level: s.level, body: s.lines.join("\n").trim() }));
}

export interface ExportOptions {
  content: string;
  filename: string;
  taskTitle: string;
  agentId?: string;
  contentType?: string;
}

/** The JSON export, keys in their fixed order, indented by 2. */
export function deliverableExportJson(o: ExportOptions, exportedAt: Date): string {
  return JSON.stringify(
    {
      title: o.taskTitle,
      agent: o.agentId || "unknown",
      contentType: o.contentType || "mixed",
      exportedAt: exportedAt.toISOString(),
      content: o.content,
      sections: splitMarkdownSections(o.content),
    },
    null,
    2,
  );
}

/** "<n> file" / "<n> files" and the like. */
export const counted = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;
