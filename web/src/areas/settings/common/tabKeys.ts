// The settings page's tabs, in navigation order: the key shared in
// "#settings/<key>" links and kept in the tab memory, and the label of the
// "Settings sections" column. Where each tab's panel lives is in
// `settingsTabs.ts`, which the panels' shared code never imports.

export const settingsTabList = [
  { key: "setup", label: "Setup" },
  { key: "ai", label: "AI & Models" },
  { key: "ai-browse", label: "AI Browse" },
  { key: "agents", label: "Agents & Skills" },
  { key: "execution", label: "Execution" },
  { key: "workspace", label: "Workspace" },
  { key: "knowledge", label: "Knowledge" },
  { key: "automation", label: "Automation" },
  { key: "channels", label: "Connected Channels" },
  { key: "integrations", label: "Integrations" },
  { key: "deep-integrations", label: "Deep Integrations" },
  { key: "composio", label: "Composio" },
  { key: "system", label: "System" },
] as const;

export type SettingsTabKey = (typeof settingsTabList)[number]["key"];

const keys: ReadonlySet<string> = new Set(settingsTabList.map((t) => t.key));

export function isSettingsTabKey(value: unknown): value is SettingsTabKey {
  return typeof value === "string" && keys.has(value);
}
