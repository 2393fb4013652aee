import { useState } from "react";
import { toast } from "sonner";
import { api, useMutation, runCall, useCall } from "../../../frame/backend";
import { isDesktop, openFolderDialog, readObsidianVault } from "../../../frame/desktop";
import { Button, TextField } from "../../../frame/design";
import { resultLine, sendObsidianNotes } from "./obsidianSync";

// Copies a local Obsidian vault's notes into the user's knowledge base. Only
// the desktop can read the folder; the browser shows why not.

export const VAULT_STORAGE_KEY = "druvo.obsidian.vaultPath";

function storedVault(): string {
  try {
    return window.localStorage.getItem(VAULT_STORAGE_KEY) ?? "";
  } catch {
    return "";
  }
}

function storeVault(path: string): void {
  try {
    window.localStorage.setItem(VAULT_STORAGE_KEY, path);
  } catch {
    // the folder is still chosen for this visit
  }
}

function VaultSync() {
  const [vault, setVault] = useState(storedVault);
  const { busy: syncing, run } = useCall();
  const [progress, setProgress] = useState<string | null>(null);
  const [result, setResult] = useState<string | null>(null);
  const syncBatch = useMutation(api.knowledge.syncObsidianBatch);

  const choose = async () => {
    const chosen = await runCall(openFolderDialog, { fallback: "Could not open the folder picker" });
    if (!chosen.ok || !chosen.value) return;
    setVault(chosen.value);
    storeVault(chosen.value);
  };

  const sync = async () => {
    if (!vault) {
      toast.error("Pick your Obsidian vault folder first");
      return;
    }
    setProgress("Reading vault…");
    setResult(null);
    const synced = await run(
      async () => {
        const notes = await readObsidianVault(vault);
        if (notes.length === 0) return null;
        return { count: notes.length, totals: await sendObsidianNotes(notes, (entries) => syncBatch({ entries }), setProgress) };
      },
      { fallback: "Sync failed" },
    );
    setProgress(null);
    if (!synced.ok) return;
    if (!synced.value) return void toast.info("No markdown notes found in that folder");
    setResult(resultLine(synced.value.count, synced.value.totals));
    toast.success(`Obsidian synced — ${synced.value.count} notes`);
  };

  return (
    <>
      <div className="settings-row knowledge-vault-row">
        <TextField hideLabel label="Obsidian vault folder" fieldClassName="knowledge-vault-field" readOnly value={vault} placeholder="No vault selected" />
        <Button disabled={syncing} onClick={() => void choose()}>
          Choose folder…
        </Button>
        <Button kind="primary" disabled={syncing || !vault} onClick={() => void sync()}>
          {syncing ? "Syncing…" : "Sync now"}
        </Button>
      </div>
      {progress && (
        <p className="settings-muted" role="status" data-testid="obsidian-progress">
          {progress}
        </p>
      )}
      {result && (
        <p className="knowledge-result" data-testid="obsidian-result">
          {result}
        </p>
      )}
      <p className="settings-muted">Re-run anytime — notes dedupe by their vault path, so edits update in place.</p>
    </>
  );
}

export function ObsidianSyncPanel() {
  return (
    <section className="settings-section" aria-labelledby="obsidian-sync-heading" data-testid="obsidian-sync-panel">
      <div className="settings-spread">
        <h2 id="obsidian-sync-heading">Obsidian</h2>
        <span className="settings-badge" data-tone="none">
          🟣 vault → knowledge base
        </span>
      </div>
      <p className="settings-lead">
        Connect a local Obsidian vault. Notes sync into <strong>your</strong> knowledge base (scoped to your account — never public), so you can{" "}
        <strong>Ask AI</strong> over them and find them in Unified Search. Your files stay on this computer; each note's text, title, tags and path within the
        vault, with the vault folder's name, are sent to your organisation.
      </p>
      {isDesktop() ? (
        <VaultSync />
      ) : (
        <div className="knowledge-notice" role="note">
          <strong>Open Druvo on desktop to connect Obsidian.</strong>
          <p>Reading a local vault needs the desktop app (the browser can't access your files).</p>
        </div>
      )}
    </section>
  );
}
