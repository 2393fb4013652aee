import { NotBuiltPage } from "../frame/page/NotBuiltPage";
import { McpServersPanel } from "./agents/McpServersPanel";

// Loaded on first use by the application shell. This page is not built yet.
export default function IntegrationsHub() {
  return (
    <>
      <NotBuiltPage page="integrations-hub" name="Integrations hub" />
      <McpServersPanel />
    </>
  );
}
