import { useState } from "react";
import { callMessage } from "../../../frame/backend/callMessage";
import { gitCreateBranch, inDesktop } from "../../../frame/desktop";
import { palette } from "../../../frame/design/palette";
import { useThemeTokens } from "../../../frame/design/theme";
import { Button, fieldStyle } from "./ui";

export interface BranchMenuProps {
  /** The folder the branch is made in. */
  folder: string;
  branch: string | undefined;
}

/** The branch label; inside the desktop a menu that makes a new branch at HEAD (without checking it out). */
export function BranchMenu({ folder, branch }: BranchMenuProps) {
  const t = useThemeTokens();
  const [open, setOpen] = useState(false);
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState("");
  const [running, setRunning] = useState(false);
  const [error, setError] = useState("");
  const label = branch || "unknown";
  if (!inDesktop) return <span style={{ fontFamily: palette.mono, fontSize: 12 }}>⎇ {label}</span>;

  const close = () => {
    setOpen(false);
    setCreating(false);
  };
  const create = async () => {
    const wanted = name.trim();
    if (!wanted || running) return;
    setRunning(true);
    setError("");
    try {
      await gitCreateBranch(folder, wanted);
      setName("");
      close();
    } catch (e) {
      setError(callMessage(e, "Failed to create branch"));
    } finally {
      setRunning(false);
    }
  };

  return (
    <span style={{ position: "relative", display: "inline-block" }}>
      <Button kind="quiet" onClick={() => setOpen(!open)} testId="branch-menu">
        ⎇ {running ? "Switching..." : label}
      </Button>
      {open ? (
        <div
          role="menu"
          style={{ position: "absolute", top: "100%", left: 0, zIndex: 20, marginTop: 4, minWidth: 240, padding: 10, borderRadius: 10, border: `1px solid ${t.border}`, background: t.bg, display: "flex", flexDirection: "column", gap: 8 }}
        >
          {error ? <div role="alert" style={{ color: palette.coral, fontSize: 12 }}>{error}</div> : null}
          {creating ? (
            <>
              <input
                autoFocus
                placeholder="new-branch-name"
                value={name}
                style={fieldStyle(t)}
                onChange={(e) => setName(e.target.value.replace(/\s/g, "-"))}
                onKeyDown={(e) => {
                  if (e.key === "Enter") void create();
                  if (e.key === "Escape") {
                    e.stopPropagation();
                    setCreating(false);
                  }
                }}
              />
              <span style={{ display: "flex", gap: 6 }}>
                <Button kind="primary" disabled={!name.trim() || running} onClick={() => void create()}>
                  Create
                </Button>
                <Button onClick={() => setCreating(false)}>Cancel</Button>
              </span>
            </>
          ) : (
            <Button kind="quiet" onClick={() => setCreating(true)}>
              + Create new branch
            </Button>
          )}
          {branch ? <div style={{ fontSize: 12, color: t.fgMuted }}>Current: {branch}</div> : null}
          <Button kind="quiet" onClick={close}>
            Close
          </Button>
        </div>
      ) : null}
    </span>
  );
}
