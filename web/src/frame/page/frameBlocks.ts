// Reading the content of brief blocks; content that is not valid JSON gives a fallback.

export interface MetricItem {
  label?: string;
  value?: string | number;
  change?: string | number;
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

export function headingText(content: string): string {
  const text = asObject(parseJson(content)).text;
  return typeof text === "string" && text !== "" ? text : content;
}

export function metricItems(content: string): MetricItem[] {
  const parsed = parseJson(content);
  if (Array.isArray(parsed)) return parsed.filter((m) => m && typeof m === "object") as MetricItem[];
  if (parsed && typeof parsed === "object") return [parsed as MetricItem];
  return [];
}

export interface ChartRow {
  label: string;
  value: number;
  widthPercent: number;
}

export function chartData(content: string, accent: string): { rows: ChartRow[]; color: string } {
  const obj = asObject(parseJson(content));
  const labels = Array.isArray(obj.labels) ? obj.labels.map(String) : [];
  const values = Array.isArray(obj.values) ? obj.values.map((v) => Number(v) || 0) : [];
  const color = typeof obj.color === "string" && obj.color !== "" ? obj.color : accent;
  const largest = Math.max(1, ...values);
  const rows = labels.map((label, i) => {
    const value = values[i] ?? 0;
    return { label, value, widthPercent: Math.max(0, Math.round((value / largest) * 100)) };
  });
  return { rows, color };
}

export function tableData(content: string): { headers: string[]; rows: string[][] } {
  const obj = asObject(parseJson(content));
  const headers = Array.isArray(obj.headers) ? obj.headers.map(String) : [];
  const rows = Array.isArray(obj.rows)
    ? obj.rows.map((r) => (Array.isArray(r) ? r.map((c) => (c == null ? "" : String(c))) : []))
    : [];
  return { headers, rows };
}

export function trendChip(trend: string | undefined): { arrow: string; tone: "up" | "down" | "flat" } {
  if (trend === "up") return { arrow: "↑", tone: "up" };
  if (trend === "down") return { arrow: "↓", tone: "down" };
  return { arrow: "→", tone: "flat" };
}
