import { NotBuiltPage } from "../../frame/page/NotBuiltPage";

// Loaded on first use by the application shell. This page is not built yet.
export default function IntegrationsPanel() {
  return <NotBuiltPage page="integrations" name="Connected integrations" />;
}
