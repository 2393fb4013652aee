import { ConnectedSourcesSection } from "./ConnectedSourcesSection";
import { KnowledgeBaseSection } from "./KnowledgeBaseSection";
import { ObsidianSyncPanel } from "./ObsidianSyncPanel";
import "./knowledge.css";

// The "Knowledge" tab: the user's Obsidian vault copied into the knowledge
// base, the vault agents use, and the connected outside sources.
export default function KnowledgeSettingsPanel() {
  return (
    <div className="knowledge-settings" data-testid="settings-knowledge">
      <ObsidianSyncPanel />
      <KnowledgeBaseSection />
      <ConnectedSourcesSection />
    </div>
  );
}
