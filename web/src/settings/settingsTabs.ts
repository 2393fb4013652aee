import type { PageModule } from "../frame/nav/pageModules";

// The settings page's tabs, in navigation order: the key shared in
// "#settings/<key>" links and kept in the tab memory, the label of the
// "Settings sections" column, and where the tab's panel lives.
//
// Each tab's panel is the default export of its own module under
// `settings/<tab>/`, loaded when the tab is first opened. A panel reads
// what the page holds for every tab through `useSettingsFrame()` (the status
// line, the shared saving and testing flags, the detected backends, the tab
// switch) and keeps form state that must survive switching tabs with
// `useTabForm` and `useFormFill` (common/settingsFrame). Records only its tab
// shows, it subscribes to itself: a panel is mounted only while its tab is
// active, so those subscriptions stop when another tab is chosen.

export interface SettingsTab {
  key: string;
  label: string;
  load: () => Promise<PageModule>;
}

export const settingsTabs = [
  { key: "setup", label: "Setup", load: () => import("./setup/SetupPanel") },
  { key: "ai", label: "AI & Models", load: () => import("./ai/AiPanel") },
  { key: "ai-browse", label: "AI Browse", load: () => import("./aiBrowse/AiBrowsePanel") },
  { key: "agents", label: "Agents & Skills", load: () => import("./agents/AgentsPanel") },
  { key: "execution", label: "Execution", load: () => import("./execution/ExecutionPanel") },
  { key: "workspace", label: "Workspace", load: () => import("./workspace/WorkspacePanel") },
  { key: "knowledge", label: "Knowledge", load: () => import("./knowledge/KnowledgeSettingsPanel") },
  { key: "automation", label: "Automation", load: () => import("./automation/AutomationPanel") },
  { key: "channels", label: "Connected Channels", load: () => import("./channels/ChannelsPanel") },
  { key: "integrations", label: "Integrations", load: () => import("./IntegrationsHub") },
  { key: "deep-integrations", label: "Deep Integrations", load: () => import("./deepIntegrations/DeepIntegrationsPanel") },
  { key: "composio", label: "Composio", load: () => import("./composio/ComposioPanel") },
  { key: "system", label: "System", load: () => import("./system/SystemPanel") },
] as const satisfies readonly SettingsTab[];

export type SettingsTabKey = (typeof settingsTabs)[number]["key"];

const keys: ReadonlySet<string> = new Set(settingsTabs.map((t) => t.key));

export function isSettingsTabKey(value: unknown): value is SettingsTabKey {
  return typeof value === "string" && keys.has(value);
}
