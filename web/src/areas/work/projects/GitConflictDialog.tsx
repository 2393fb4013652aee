import { useState } from "react";
import { runCall } from "../../../frame/backend";
import { openExternal } from "../../../frame/desktop";
import { Button, Dialog } from "../../../frame/design";
import { conflictFolder } from "./model";

export interface OpenConflict {
  projectId: string;
  folder: string;
  files: string[];
}

export const NOT_AVAILABLE_NOTE = "Not available in this desktop version — resolve the conflict with git in the folder";

/**
 * The conflicting files of a repository. "Open" shows a file's folder (never
 * runs the file itself); setting changes aside and taking the incoming
 * version are not offered by this desktop shell, so both stay disabled.
 */
export function GitConflictDialog({ conflict, onClose }: { conflict: OpenConflict; onClose: () => void }) {
  const [error, setError] = useState("");
  const n = conflict.files.length;

  const open = async (file: string) => {
    setError("");
    const folder = conflictFolder(conflict.folder, file);
    if (!folder) {
      setError("Failed to open file");
      return;
    }
    const opened = await runCall(() => openExternal(folder), { fallback: "Failed to open file", quiet: true });
    if (!opened.ok) setError(opened.message);
  };

  return (
    <Dialog bare title="Git Conflicts Detected" onClose={onClose} width={560} testId="git-conflicts">
      <h2 className="pj-dialog-title">Git Conflicts Detected</h2>
      <div className="pj-soft">
        {n} conflicting {n === 1 ? "file" : "files"}
      </div>
      {error ? (
        <div role="alert" className="pj-alert pj-conflict-alert">
          {error}
        </div>
      ) : null}
      <ul className="pj-conflicts">
        {conflict.files.map((file) => (
          <li key={file}>
            <code>{file}</code>
            <Button emphasis="soft" kind="quiet" onClick={() => void open(file)} aria-label={`Open ${file}`}>
              Open
            </Button>
          </li>
        ))}
      </ul>
      <div className="pj-wrap-buttons">
        <Button emphasis="soft" disabled title={NOT_AVAILABLE_NOTE}>
          Stash &amp; Pull
        </Button>
        <Button emphasis="soft" disabled title={NOT_AVAILABLE_NOTE}>
          Accept Theirs (Discard Local Changes)
        </Button>
        <Button emphasis="soft" onClick={onClose}>
          Dismiss
        </Button>
      </div>
      <div className="pj-note">{NOT_AVAILABLE_NOTE}</div>
    </Dialog>
  );
}
