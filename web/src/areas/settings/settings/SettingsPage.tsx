import { PageErrorBoundary } from "../../../frame/page";
import { SettingsView } from "./SettingsView";

export { ObsidianVaultPicker } from "../knowledgeSettings/ObsidianVaultPicker";

// Loaded on first use by the application shell, for its tab "settings".
export default function SettingsPage() {
  return (
    <PageErrorBoundary pageName="settings">
      <SettingsView />
    </PageErrorBoundary>
  );
}
