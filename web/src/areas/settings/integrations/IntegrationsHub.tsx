import { McpServersPanel } from "../agentSettings/McpServersPanel";
import { IntegrationsHubView } from "./IntegrationsHubView";

// The integrations hub, loaded on first use by the application's
// "integrations" page and by the settings tab "Integrations". Panels that
// belong under the hub on both (the MCP catalogue) go after it here.

/** The hub as a section of a page that has its own heading (Settings). */
export function IntegrationsHubSection({ heading = false }: { heading?: boolean }) {
  return (
    <div className="settings-integrations" data-testid="page-integrations-hub">
      {heading && <h1 className="druvo-visually-hidden">Integrations</h1>}
      <IntegrationsHubView />
      <McpServersPanel />
    </div>
  );
}

/** The hub as a page of its own, named by its one heading. */
export default function IntegrationsHub() {
  return <IntegrationsHubSection heading />;
}
