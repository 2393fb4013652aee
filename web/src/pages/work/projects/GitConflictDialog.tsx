import { useState } from "react";
import { callMessage } from "../../../frame/backend/callMessage";
import { openExternal } from "../../../frame/desktop";
import { palette } from "../../../frame/design/palette";
import { useThemeTokens } from "../../../frame/design/theme";
import { conflictFolder } from "./model";
import { Button, Modal } from "./ui";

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
  const t = useThemeTokens();
  const [error, setError] = useState("");
  const n = conflict.files.length;

  const open = async (file: string) => {
    setError("");
    const folder = conflictFolder(conflict.folder, file);
    if (!folder) {
      setError("Failed to open file");
      return;
    }
    try {
      await openExternal(folder);
    } catch (e) {
      setError(callMessage(e, "Failed to open file"));
    }
  };

  return (
    <Modal title="Git Conflicts Detected" onClose={onClose} testId="git-conflicts">
      <h2 style={{ margin: "0 0 4px", fontSize: 18 }}>Git Conflicts Detected</h2>
      <div style={{ fontSize: 13, color: t.fgSoft }}>
        {n} conflicting {n === 1 ? "file" : "files"}
      </div>
      {error ? (
        <div role="alert" style={{ marginTop: 8, color: palette.coral, fontSize: 12 }}>
          {error}
        </div>
      ) : null}
      <ul style={{ listStyle: "none", padding: 0, margin: "12px 0", display: "flex", flexDirection: "column", gap: 6 }}>
        {conflict.files.map((file) => (
          <li key={file} style={{ display: "flex", justifyContent: "space-between", gap: 8, alignItems: "center" }}>
            <code style={{ fontFamily: palette.mono, fontSize: 12, overflowWrap: "anywhere" }}>{file}</code>
            <Button kind="quiet" onClick={() => void open(file)} label={`Open ${file}`}>
              Open
            </Button>
          </li>
        ))}
      </ul>
      <div style={{ display: "flex", gap: 8, flexWrap: "wrap" }}>
        <Button disabled title={NOT_AVAILABLE_NOTE}>
          Stash &amp; Pull
        </Button>
        <Button disabled title={NOT_AVAILABLE_NOTE}>
          Accept Theirs (Discard Local Changes)
        </Button>
        <Button onClick={onClose}>Dismiss</Button>
      </div>
      <div style={{ marginTop: 8, fontSize: 11, color: t.fgMuted }}>{NOT_AVAILABLE_NOTE}</div>
    </Modal>
  );
}
