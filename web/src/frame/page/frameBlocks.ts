// Reading the content of brief blocks; content that is not valid JSON gives a
// fallback, and whatever a field holds comes out as text or a checked colour.
import { safeColor, safeHref } from "../design";

/** The product's public web site, behind "Made with" at the foot of a brief. */
export const PRODUCT_SITE = "https://druvo.app";

/** The accent of a brief without a usable `accentColor`. */
export const DEFAULT_ACCENT = "#6366f1";

/** A brief's accent: its `accentColor` when that is a hex colour, else the default; always six digits. */
export function frameAccent(accentColor: unknown): string {
  return safeColor(accentColor, DEFAULT_ACCENT);
}

/** The nine block types, in the order menus offer them, with the names menus show. */
export const BLOCK_TYPES = [
  { type: "heading", label: "Heading" },
  { type: "text", label: "Text" },
  { type: "metric", label: "Metrics" },
  { type: "chart", label: "Chart" },
  { type: "table", label: "Table" },
  { type: "image", label: "Image" },
  { type: "divider", label: "Divider" },
  { type: "callout", label: "Callout" },
  { type: "quote", label: "Quote" },
] as const;

export type BlockType = (typeof BLOCK_TYPES)[number]["type"];

export function isBlockType(value: unknown): value is BlockType {
  return BLOCK_TYPES.some((b) => b.type === value);
}

/** The name menus show for a block type; an unknown type as it is. */
export function blockLabel(type: string): string {
  return BLOCK_TYPES.find((b) => b.type === type)?.label ?? type;
}

export interface MetricItem {
  label?: string;
  value?: string;
  change?: string;
  trend?: string;
}

export function parseJson(content: string): unknown {
  try {
    return JSON.parse(content);
  } catch {
    return undefined;
  }
}

function asObject(value: unknown): Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

/** A field's value as text to show: numbers and flags as written, records and lists as JSON. */
export function asText(value: unknown): string | undefined {
  if (value === undefined || value === null) return undefined;
  if (typeof value === "string") return value;
  if (typeof value === "object") return JSON.stringify(value);
  return String(value);
}

function metricItem(value: unknown): MetricItem {
  const m = asObject(value);
  return {
    label: asText(m.label),
    value: asText(m.value),
    change: asText(m.change),
    trend: typeof m.trend === "string" ? m.trend : undefined,
  };
}

export function headingText(content: string): string {
  const text = asObject(parseJson(content)).text;
  return typeof text === "string" && text !== "" ? text : content;
}

/**
 * The cards of a metric block. Read-only pages: content that is no JSON gives
 * none, a list one per element, any other value one card. With
 * `requireValue` (the editor): one per object of a list, or one for a single
 * object that has a `value`.
 */
export function metricItems(content: string, options: { requireValue?: boolean } = {}): MetricItem[] {
  const parsed = parseJson(content);
  if (parsed === undefined) return [];
  if (!options.requireValue) return Array.isArray(parsed) ? parsed.map(metricItem) : [metricItem(parsed)];
  if (Array.isArray(parsed)) return parsed.filter((m) => m && typeof m === "object" && !Array.isArray(m)).map(metricItem);
  if (parsed && typeof parsed === "object") {
    if (options.requireValue && asText((parsed as Record<string, unknown>).value) === undefined) return [];
    return [metricItem(parsed)];
  }
  return [];
}

export interface ChartRow {
  label: string;
  value: number;
  widthPercent: number;
}

export function chartData(content: string, accent: string): { rows: ChartRow[]; color: string } {
  const obj = asObject(parseJson(content));
  const labels = Array.isArray(obj.labels) ? obj.labels.map((l) => asText(l) ?? "") : [];
  const values = Array.isArray(obj.values) ? obj.values.map((v) => Number(v) || 0) : [];
  const color = safeColor(obj.color, accent);
  const largest = Math.max(1, ...values);
  const rows = labels.map((label, i) => {
    const value = values[i] ?? 0;
    return { label, value, widthPercent: Math.max(0, Math.round((value / largest) * 100)) };
  });
  return { rows, color };
}

export function tableData(content: string): { headers: string[]; rows: string[][] } {
  const obj = asObject(parseJson(content));
  const headers = Array.isArray(obj.headers) ? obj.headers.map((h) => asText(h) ?? "") : [];
  const rows = Array.isArray(obj.rows) ? obj.rows.map((r) => (Array.isArray(r) ? r.map((c) => asText(c) ?? "") : [])) : [];
  return { headers, rows };
}

export function trendChip(trend: string | undefined): { arrow: string; tone: "up" | "down" | "flat" } {
  if (trend === "up") return { arrow: "↑", tone: "up" };
  if (trend === "down") return { arrow: "↓", tone: "down" };
  return { arrow: "→", tone: "flat" };
}

export type CalloutKind = "info" | "warning" | "success" | "error";

/**
 * A callout's parts: a JSON {type, title, body}, where an object without a
 * body shows the content itself; plain text is the body of an "info" callout.
 */
export function calloutData(content: string): { kind: CalloutKind; title?: string; body: string } {
  const parsed = parseJson(content);
  if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) return { kind: "info", body: content };
  const obj = parsed as Record<string, unknown>;
  const kind = obj.type === "warning" || obj.type === "success" || obj.type === "error" ? obj.type : "info";
  const title = asText(obj.title);
  const body = asText(obj.body);
  return { kind, ...(title ? { title } : {}), body: body ?? content };
}

/** An image block's checked address (none when it may not be loaded) and caption. */
export function imageData(content: string): { src?: string; caption?: string } {
  const obj = asObject(parseJson(content));
  if (typeof obj.src === "string") return { src: safeHref(obj.src), caption: asText(obj.caption) };
  return { src: safeHref(content.trim()) };
}

/** A piece of a line of a text block: plain, bold, or a link (whose address passed `safeHref`). */
export type Inline = { kind: "text"; text: string } | { kind: "bold"; text: string } | { kind: "link"; text: string; href: string };

export type TextLine =
  { kind: "heading"; level: 1 | 2 | 3; text: string } | { kind: "list"; items: Inline[][] } | { kind: "gap" } | { kind: "paragraph"; parts: Inline[] };

const INLINE = /\*\*([^*]+)\*\*|\[([^\]]+)\]\(([^)\s]+)\)/g;

/** Bold runs and links of one line; a link to an address that may not open stays plain text. */
export function inlineParts(line: string): Inline[] {
  const parts: Inline[] = [];
  const push = (part: Inline) => {
    const last = parts.at(-1);
    if (part.kind === "text" && last?.kind === "text") last.text += part.text;
    else if (part.text !== "") parts.push(part);
  };
  let at = 0;
  for (const m of line.matchAll(INLINE)) {
    push({ kind: "text", text: line.slice(at, m.index) });
    if (m[1] !== undefined) push({ kind: "bold", text: m[1] });
    else {
      const href = safeHref(m[3]);
      push(href ? { kind: "link", text: m[2]!, href } : { kind: "text", text: m[0] });
    }
    at = m.index + m[0].length;
  }
  push({ kind: "text", text: line.slice(at) });
  return parts;
}

const HEADING_MARKS = [
  ["# ", 1],
  ["## ", 2],
  ["### ", 3],
] as const;

/** A text block read line by line: headings, runs of bullet items as one list, gaps and paragraphs. */
export function textLines(content: string): TextLine[] {
  const out: TextLine[] = [];
  for (const line of content.split(/\r?\n/)) {
    const heading = HEADING_MARKS.find(([mark]) => line.startsWith(mark));
    if (heading) {
      out.push({ kind: "heading", level: heading[1], text: line.slice(heading[0].length) });
    } else if (line.startsWith("- ") || line.startsWith("* ")) {
      const item = inlineParts(line.slice(2));
      const last = out.at(-1);
      if (last?.kind === "list") last.items.push(item);
      else out.push({ kind: "list", items: [item] });
    } else if (line.trim() === "") {
      out.push({ kind: "gap" });
    } else {
      out.push({ kind: "paragraph", parts: inlineParts(line) });
    }
  }
  return out;
}

/** The accent of a brief without its own `accentColor`, by brief type, in the artifact pane. */
export const frameTypeColors: Readonly<Record<string, string>> = {
  report: "#3b82f6",
  dashboard: "#8b5cf6",
  presentation: "#f43f5e",
  memo: "#f59e0b",
  battlecard: "#10b981",
};

/** The artifact pane's accent: the brief's usable `accentColor`, else its type's colour, else the default. */
export function paneAccent(frame: { accentColor?: unknown; type?: unknown }): string {
  const byType = typeof frame.type === "string" && Object.hasOwn(frameTypeColors, frame.type) ? frameTypeColors[frame.type]! : DEFAULT_ACCENT;
  return safeColor(frame.accentColor, byType);
}
