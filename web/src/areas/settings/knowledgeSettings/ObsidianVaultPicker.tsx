import { useState, type KeyboardEvent } from "react";
import { api, runCall, useMutation } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import { browseFolder, canBrowseFolders, type BrowsedFolder } from "./browseFolder";
import { guessVaultPath, vaultLabel } from "./vaultPicker";

// The vault and project folder that agents use: a chip per known vault, a
// browsed folder confirmed with its full path, and the project folder.

export interface ObsidianVaultPickerProps {
  vaults: readonly string[];
  selected: string | null | undefined;
  projectFolder: string | null | undefined;
  /** A path selects it; null clears the selection. */
  onSelect(path: string | null): void;
  /** A text sets the project folder; null clears it. */
  onProjectFolder?(folder: string | null): void;
}

interface Pending extends BrowsedFolder {
  path: string;
  subfolder: string | null;
}

function VaultChip({ path, selected, onToggle, onRemove }: { path: string; selected: boolean; onToggle(): void; onRemove(): void }) {
  return (
    <span className="knowledge-chip" data-selected={selected}>
      <button type="button" className="knowledge-chip-main" aria-pressed={selected} onClick={onToggle} title={path}>
        <span aria-hidden="true">📁</span> {vaultLabel(path)}
        {selected && <span aria-label="selected"> ✓</span>}
      </button>
      <button type="button" className="knowledge-chip-remove" title="Remove vault" aria-label={`Remove vault ${vaultLabel(path)}`} onClick={onRemove}>
        x
      </button>
    </span>
  );
}

export function ObsidianVaultPicker({ vaults, selected, projectFolder, onSelect, onProjectFolder }: ObsidianVaultPickerProps) {
  const addVaultPath = useMutation(api.settings.addVaultPath);
  const removeVaultPath = useMutation(api.settings.removeVaultPath);
  const [pending, setPending] = useState<Pending | null>(null);
  const [folderField, setFolderField] = useState(() => projectFolder ?? "");

  const remove = (path: string) => {
    if (path === selected) onSelect(null);
    void runCall(() => removeVaultPath({ vaultPath: path }), { fallback: "Failed to update" });
  };

  const browse = async () => {
    const folder = await browseFolder();
    if (folder) setPending({ ...folder, path: guessVaultPath(vaults, folder.name), subfolder: null });
  };

  const add = async () => {
    if (!pending) return;
    const path = pending.path.trim();
    if (path === "") return;
    const added = await runCall(() => addVaultPath({ vaultPath: path }), { fallback: "Failed to update" });
    if (!added.ok) return;
    onSelect(path);
    if (pending.subfolder && onProjectFolder) {
      onProjectFolder(pending.subfolder);
      setFolderField(pending.subfolder);
    }
    setPending(null);
  };

  const onPathKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") void add();
  };

  return (
    <div className="knowledge-picker" data-testid="obsidian-vault-picker">
      <p className="settings-label">Select Vault</p>
      <div className="knowledge-chips">
        {vaults.map((path) => (
          <VaultChip
            key={path}
            path={path}
            selected={path === selected}
            onToggle={() => onSelect(path === selected ? null : path)}
            onRemove={() => remove(path)}
          />
        ))}
        {canBrowseFolders() && (
          <button type="button" className="knowledge-chip knowledge-browse" onClick={() => void browse()}>
            Browse Folders
          </button>
        )}
      </div>
      {pending && (
        <div className="knowledge-confirm" role="group" aria-label="Confirm vault">
          {pending.isVault ? (
            <p className="knowledge-good">✓ Obsidian vault detected</p>
          ) : (
            <p className="knowledge-warn">Not an Obsidian vault (no .obsidian folder)</p>
          )}
          <p className="knowledge-folder-name">{pending.name}</p>
          <TextField
            fieldClassName="settings-label knowledge-picker-field"
            label="Confirm full path"
            value={pending.path}
            placeholder={`Full path to ${pending.name}`}
            onChange={(e) => setPending({ ...pending, path: e.target.value })}
            onKeyDown={onPathKey}
          />
          {pending.path === "" && <p className="settings-muted">Tip: In Finder, right-click the folder, hold Option, click "Copy as Pathname"</p>}
          {pending.subfolders.length > 0 && onProjectFolder && (
            <>
              <p className="settings-label">Project folder</p>
              <div className="knowledge-chips">
                {pending.subfolders.map((name) => (
                  <button
                    key={name}
                    type="button"
                    className="knowledge-chip"
                    aria-pressed={pending.subfolder === name}
                    onClick={() => setPending({ ...pending, subfolder: pending.subfolder === name ? null : name })}
                  >
                    {name}
                  </button>
                ))}
              </div>
            </>
          )}
          <div className="settings-actions">
            <Button kind="primary" disabled={pending.path.trim() === ""} onClick={() => void add()}>
              Add Vault
            </Button>
            <Button onClick={() => setPending(null)}>Cancel</Button>
          </div>
        </div>
      )}
      {selected && (
        <p className="knowledge-selected-path" title={selected}>
          {selected}
        </p>
      )}
      {!pending && onProjectFolder && (
        <div className="settings-label knowledge-picker-field">
          <span aria-hidden="true">
            Project Folder <span className="settings-muted">(optional subfolder within vault)</span>
          </span>
          <TextField
            hideLabel
            label="Project Folder (optional subfolder within vault)"
            value={folderField}
            placeholder="e.g., Platform"
            onChange={(e) => setFolderField(e.target.value)}
            onBlur={() => onProjectFolder(folderField.trim() === "" ? null : folderField.trim())}
          />
        </div>
      )}
      <p className="settings-muted">Agents read notes at task start and update them after.</p>
    </div>
  );
}
