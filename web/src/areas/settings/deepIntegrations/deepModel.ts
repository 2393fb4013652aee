import type { DeepIntegrationConfig } from "../../../frame/backend";

// The deep-integrations tab's texts: category labels, verb badges, and a
// connection's usage line and circuit state.

const labels: Record<string, string> = { finance: "Finance", dev: "Dev", comms: "Comms", productivity: "Productivity", crm: "CRM" };
export const deepCategoryLabel = (category: string) => labels[category] ?? category;

export const costTone = (costClass: string | undefined) =>
  costClass === "cheap" ? "good" : costClass === "medium" ? "warn" : costClass === "expensive" ? "bad" : undefined;

export const isConnected = (c: DeepIntegrationConfig | undefined) => c !== undefined && c.enabled && c.hasCredential;

export const circuitTripped = (c: DeepIntegrationConfig | undefined, now: number) => typeof c?.circuitTrippedUntil === "number" && c.circuitTrippedUntil > now;

export function usageLine(c: DeepIntegrationConfig, formatTime: (ms: number) => string): string {
  let line = `${c.callCount} calls`;
  if (typeof c.lastUsedAt === "number") line += ` · last used ${formatTime(c.lastUsedAt)}`;
  const off = c.disabledTools.length;
  if (off > 0) line += ` · ${off} tool${off === 1 ? "" : "s"} disabled`;
  return line;
}
