import { useCallback } from "react";
import { api, type UpdateExecutionConfigArgs, runCall, useMutation, useQuery } from "../../../frame/backend";
import { Switch } from "../../../frame/design";
import { useSettingsFrame } from "../common/settingsFrame";
import { ObsidianVaultPicker } from "./ObsidianVaultPicker";
import { vaultLabel } from "./vaultPicker";

// The organisation's Obsidian switch for agents, with the vault and project
// folder they use. Outcomes go to the page's status line; the switch and the
// picker follow the stored record, so they move once the service pushes it.

export function KnowledgeBaseSection() {
  const { setStatus } = useSettingsFrame();
  const config = useQuery(api.settings.getExecutionConfig, {});
  const update = useMutation(api.settings.updateExecutionConfig);

  const save = useCallback(
    async (change: UpdateExecutionConfigArgs, success: string) => {
      const saved = await runCall(() => update(change), { fallback: "Failed to update", quiet: true });
      setStatus(saved.ok ? { type: "success", text: success } : { type: "error", text: saved.message });
    },
    [setStatus, update],
  );

  const enabled = config?.obsidianEnabled === true;
  return (
    <section className="settings-section" aria-labelledby="knowledge-base-heading">
      <h2 id="knowledge-base-heading">Knowledge Base</h2>
      <p className="settings-lead">Connect an Obsidian vault so agents read context before tasks and update notes with new learnings after completion.</p>
      <div className="settings-spread">
        <div>
          <strong>Obsidian Integration</strong>
          <p className="settings-muted">Agents will read and update Obsidian notes during task execution</p>
        </div>
        <Switch
          label="Obsidian Integration"
          checked={enabled}
          onChange={(on) => void save({ obsidianEnabled: on }, on ? "Obsidian enabled!" : "Obsidian disabled")}
        />
      </div>
      {enabled && (
        <ObsidianVaultPicker
          vaults={config?.discoveredObsidianVaults ?? []}
          selected={config?.obsidianVaultPath}
          projectFolder={config?.obsidianProjectFolder}
          onSelect={(path) => void save({ obsidianVaultPath: path }, path === null ? "Vault cleared" : `Selected: ${vaultLabel(path)}`)}
          onProjectFolder={(folder) => void save({ obsidianProjectFolder: folder }, "Project folder saved!")}
        />
      )}
    </section>
  );
}
