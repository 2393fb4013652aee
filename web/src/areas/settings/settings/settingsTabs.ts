import type { PageModule } from "../../../frame/nav";
import { settingsTabList, type SettingsTabKey } from "../common/tabKeys";

export { isSettingsTabKey, type SettingsTabKey } from "../common/tabKeys";

// The settings page's tabs (keys and labels in common/tabKeys) with where
// each tab's panel lives.
//
// Each tab's panel is the default export of its own module under
// `areas/settings/<panel folder>/`, loaded when the tab is first opened. A panel reads
// what the page holds for every tab through `useSettingsFrame()` (the status
// line, the shared saving and testing flags, the detected backends, the tab
// switch) and keeps form state that must survive switching tabs with
// `useTabForm` and `useFormFill` (common/settingsFrame). Records only its tab
// shows, it subscribes to itself: a panel is mounted only while its tab is
// active, so those subscriptions stop when another tab is chosen.

export interface SettingsTab {
  key: SettingsTabKey;
  label: string;
  load: () => Promise<PageModule>;
}

const panels: Readonly<Record<SettingsTabKey, () => Promise<PageModule>>> = {
  setup: () => import("../setup/SetupPanel"),
  ai: () => import("../ai/AiPanel"),
  "ai-browse": () => import("../aiBrowse/AiBrowsePanel"),
  agents: () => import("../agentSettings/AgentsPanel"),
  execution: () => import("../execution/ExecutionPanel"),
  workspace: () => import("../workspace/WorkspacePanel"),
  knowledge: () => import("../knowledgeSettings/KnowledgeSettingsPanel"),
  automation: () => import("../automation/AutomationPanel"),
  channels: () => import("../channels/ChannelsPanel"),
  // Under Settings, whose heading is the page's one.
  integrations: () => import("../integrations/IntegrationsHub").then((m) => ({ default: m.IntegrationsHubSection })),
  "deep-integrations": () => import("../deepIntegrations/DeepIntegrationsPanel"),
  composio: () => import("../composio/ComposioPanel"),
  system: () => import("../system/SystemPanel"),
};

export const settingsTabs: readonly SettingsTab[] = settingsTabList.map((t) => ({ ...t, load: panels[t.key] }));
