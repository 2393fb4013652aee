import type { McpMaskedValue, McpServerConfig } from "../../../frame/backend";

// The "Agent Tools (MCP)" section's pure rules: the presets, every edit of
// the list, the local "Test", which variables are masked, and which launch
// lines a save would hand to every agent computer for the first time.

type EnvValue = string | McpMaskedValue;

const dbMigrateEnv: ReadonlyArray<[string, string]> = [
  ["DEV_SSH_HOST", ""],
  ["DEV_SSH_USER", "deploy"],
  ["DEV_SSH_KEY", "~/.ssh/id_rsa"],
  ["DEV_DATABASE_URL", ""],
  ["PROD_SSH_HOST", ""],
  ["PROD_SSH_USER", "deploy"],
  ["PROD_SSH_KEY", "~/.ssh/id_rsa"],
  ["PROD_DATABASE_URL", ""],
];

export const mcpServerPresets: readonly McpServerConfig[] = [
  { id: "convex-mcp", name: "Convex MCP", command: "npx", args: ["@convex-dev/mcp-server"], enabled: true },
  { id: "filesystem-mcp", name: "Filesystem", command: "npx", args: ["@modelcontextprotocol/server-filesystem"], enabled: true },
  {
    id: "db-migrate-mcp",
    name: "Database Migration",
    command: "node",
    args: ["~/.claude/mcp-servers/db-migrate/index.js"],
    env: Object.fromEntries(dbMigrateEnv),
    enabled: false,
  },
];

export const isMaskMarker = (value: unknown): value is McpMaskedValue =>
  value !== null && typeof value === "object" && (value as { masked?: unknown }).masked === true;

const copyOf = (entry: McpServerConfig): McpServerConfig => ({ ...entry, args: [...entry.args], ...(entry.env ? { env: { ...entry.env } } : {}) });

/** Appends a copy of the preset, unless an entry with its id is already listed. */
export function addPreset(list: McpServerConfig[], preset: McpServerConfig): McpServerConfig[] {
  return list.some((e) => e.id === preset.id) ? list : [...list, copyOf(preset)];
}

export function addCustomServer(list: McpServerConfig[], now: number): McpServerConfig[] {
  return [...list, { id: `custom-${now}`, name: "", command: "", args: [], enabled: true }];
}

export function patchEntry(list: McpServerConfig[], id: string, patch: Partial<McpServerConfig>): McpServerConfig[] {
  return list.map((e) => (e.id === id ? { ...e, ...patch } : e));
}

export const removeEntry = (list: McpServerConfig[], id: string) => list.filter((e) => e.id !== id);

/** "a, , b," → ["a", "b"]. */
export const argsFromText = (text: string) =>
  text
    .split(",")
    .map((a) => a.trim())
    .filter((a) => a !== "");

export const argsText = (args: readonly string[]) => args.join(", ");

/** Adds a variable (an existing one of that name is reset to empty); a blank name changes nothing. */
export function addVariable(entry: McpServerConfig, name: string | null): McpServerConfig {
  const key = (name ?? "").trim();
  if (key === "") return entry;
  return { ...entry, env: { ...(entry.env ?? {}), [key]: "" } };
}

/** Deletes a variable; with the last one gone the entry has no `env`. */
export function removeVariable(entry: McpServerConfig, key: string): McpServerConfig {
  const { [key]: _gone, ...rest } = entry.env ?? {};
  if (Object.keys(rest).length > 0) return { ...entry, env: rest };
  const { env: _env, ...withoutEnv } = entry;
  return withoutEnv;
}

/**
 * The value a typed field stores. A stored value is write-only: its field
 * starts empty, typing replaces it, and a field emptied again keeps it.
 */
export function typedValue(text: string, stored: boolean): EnvValue {
  return text === "" && stored ? { masked: true } : text;
}

/** Whether the configuration holds a stored (masked) value for this entry's variable. */
export function storedValue(stored: readonly McpServerConfig[] | undefined, id: string, key: string): boolean {
  return isMaskMarker(stored?.find((e) => e.id === id)?.env?.[key]);
}

export const maskedByName = (name: string) => /password|key|secret/.test(name.toLowerCase());

export interface TestResult {
  success: boolean;
  message: string;
}

/** The local check of "Test": the first rule that fails; nothing is contacted. */
export function testMcpEntry(entry: McpServerConfig): TestResult {
  const fail = (message: string) => ({ success: false, message });
  if (entry.name === "") return fail("Name is required");
  if (entry.command === "") return fail("Command is required");
  if (!entry.enabled) return fail("Server is disabled");
  if (entry.url !== undefined && !/^https?:\/\/.+/.test(entry.url)) return fail("Invalid URL format (must start with http:// or https://)");
  if (!/^[a-zA-Z0-9_./@~-]+$/.test(entry.command)) return fail("Command contains invalid characters");
  if (entry.args.some((a) => a === "")) return fail("Args contain empty values — remove trailing commas");
  return { success: true, message: "Configuration looks valid (cannot fully test locally)" };
}

export const launchLine = (command: string, args: readonly string[]) => [command, ...args].join(" ");

/**
 * The launch lines a save would start on every agent computer that the
 * stored list does not start already: enabled entries that are new, newly
 * enabled, or whose command or arguments changed.
 */
export function newLaunchLines(list: readonly McpServerConfig[], stored: readonly McpServerConfig[] | undefined): string[] {
  return list
    .filter((e) => e.enabled)
    .filter((e) => {
      const before = stored?.find((s) => s.id === e.id);
      return !before || !before.enabled || before.command !== e.command || JSON.stringify(before.args) !== JSON.stringify(e.args);
    })
    .map((e) => launchLine(e.command, e.args));
}

export function launchConfirmText(lines: readonly string[]): string {
  const plural = lines.length === 1 ? "this command" : "these commands";
  return `Every agent computer of this organisation will start ${plural}:\n\n${lines.join("\n")}\n\nSave?`;
}
