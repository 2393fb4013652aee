import type { McpCatalogEntry, McpEnableArgs, McpEnvVar, McpMaskedValue, McpOrgConfig } from "../../../frame/backend";
import { isMaskMarker, launchLine } from "../ai/mcpToolsModel";

// The MCP catalogue panel's pure rules: the groups, the search, the call
// line of a card, what a credential field shows, and the calls of its buttons.

export const mcpCategories: ReadonlyArray<{ key: string; heading: string }> = [
  { key: "productivity", heading: "Productivity" },
  { key: "dev", heading: "Dev" },
  { key: "data", heading: "Data" },
  { key: "comms", heading: "Comms" },
  { key: "crm", heading: "CRM & Sales" },
  { key: "finance", heading: "Finance" },
  { key: "design", heading: "Design" },
  { key: "ai", heading: "AI & Research" },
  { key: "other", heading: "Other" },
];

/** The organisation's configurations by catalogue id; a later one replaces an earlier one. */
export function configsByCatalogId(configs: readonly McpOrgConfig[]): Map<string, McpOrgConfig> {
  return new Map(configs.map((c) => [c.catalogId, c]));
}

export function matchesSearch(entry: McpCatalogEntry, search: string): boolean {
  const text = search.trim().toLowerCase();
  if (text === "") return true;
  return `${entry.name} ${entry.description} ${entry.tags.join(" ")}`.toLowerCase().includes(text);
}

export interface CatalogGroup {
  key: string;
  heading: string;
  entries: McpCatalogEntry[];
}

/** Kept entries by category in the order of `mcpCategories`, each by popularity; unknown categories and empty groups left out. */
export function catalogGroups(entries: readonly McpCatalogEntry[], search: string): CatalogGroup[] {
  const kept = entries.filter((e) => matchesSearch(e, search));
  return mcpCategories
    .map(({ key, heading }) => ({ key, heading, entries: kept.filter((e) => e.category === key).sort((a, b) => a.popularityRank - b.popularityRank) }))
    .filter((g) => g.entries.length > 0);
}

/** "12 calls" (or "1 call"), with the last use as local date and time; null without calls. */
export function callSummary(config: McpOrgConfig | undefined): { text: string; lastError: boolean } | null {
  if (!config || !(config.callCount > 0)) return null;
  const count = `${config.callCount} ${config.callCount === 1 ? "call" : "calls"}`;
  const last = config.lastUsedAt !== undefined ? ` · last ${new Date(config.lastUsedAt).toLocaleString()}` : "";
  return { text: count + last, lastError: config.lastStatus === "error" };
}

/** The card's switch: what its click does. */
export function toggleStep(config: McpOrgConfig | undefined): "disable" | "enable" | "configure" {
  if (!config) return "configure";
  return config.enabled ? "disable" : "enable";
}

/** The transport line under a card: the transport, then the launch line or the hosted address. */
export function transportLine(entry: McpCatalogEntry): string {
  const parts = [`Transport: ${entry.transport}`];
  if (entry.transport === "stdio" && entry.command) parts.push(launchLine(entry.command, entry.args ?? []));
  if (entry.transport === "streamable-http" && entry.managedUrl) parts.push(entry.managedUrl);
  return parts.join(" · ");
}

export interface FieldView {
  masked: boolean;
  placeholder: string;
  /** "stored: " and the first 40 characters of a plain stored value; never for a sensitive variable. */
  preview: string | null;
}

export function fieldView(variable: McpEnvVar, stored: string | McpMaskedValue | undefined): FieldView {
  const masked = isMaskMarker(stored);
  const placeholder = variable.placeholder ?? (masked ? "(stored — paste to replace)" : "");
  let preview: string | null = null;
  if (!variable.sensitive && typeof stored === "string" && stored !== "") {
    preview = `stored: ${stored.slice(0, 40)}${stored.length > 40 ? "…" : ""}`;
  }
  return { masked: variable.sensitive, placeholder, preview };
}

export interface CustomServerForm {
  name: string;
  transport: "streamable-http" | "stdio";
  url: string;
  command: string;
  args: string;
}

export const initialCustomServer = (): CustomServerForm => ({ name: "", transport: "streamable-http", url: "", command: "", args: "" });

/** "  a   b  " → ["a", "b"]. */
export const spacedArgs = (text: string) => text.split(/\s+/).filter((a) => a !== "");

/** The enable call of a custom server; null when the name is blank. */
export function customServerArgs(form: CustomServerForm): McpEnableArgs | null {
  if (form.name.trim() === "") return null;
  if (form.transport === "streamable-http") return { catalogId: "custom", displayName: form.name, customTransport: "streamable-http", url: form.url };
  return { catalogId: "custom", displayName: form.name, customTransport: "stdio", customCommand: form.command, customArgs: spacedArgs(form.args) };
}
