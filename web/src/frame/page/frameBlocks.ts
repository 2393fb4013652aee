// Reading the content of brief blocks; content that is not valid JSON gives a
// fallback, and whatever a field holds comes out as text or a checked colour.
import { safeColor } from "../design/colors";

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

export function metricItems(content: string): MetricItem[] {
  const parsed = parseJson(content);
  if (Array.isArray(parsed)) return parsed.filter((m) => m && typeof m === "object" && !Array.isArray(m)).map(metricItem);
  if (parsed && typeof parsed === "object") return [metricItem(parsed)];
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
