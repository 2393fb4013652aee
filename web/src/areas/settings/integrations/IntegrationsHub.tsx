import { McpServersPanel } from "../settings/agents/McpServersPanel";
import { IntegrationsHubView } from "./IntegrationsHubView";

// The integrations hub, loaded on first use by the application's
// "integrations" page and by the settings tab "Integrations". Panels that
// belong under the hub on both (the MCP catalogue) go after it here.
export default function IntegrationsHub() {
  return (
    <div className="settings-integrations" data-testid="page-integrations-hub">
      <h1 className="druvo-visually-hidden">Integrations</h1>
      <IntegrationsHubView />
      <McpServersPanel />
    </div>
  );
}
