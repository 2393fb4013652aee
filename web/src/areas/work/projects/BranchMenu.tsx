import { useState } from "react";
import { useCall } from "../../../frame/backend";
import { gitCreateBranch, isDesktop } from "../../../frame/desktop";
import { Button, TextField } from "../../../frame/design";

export interface BranchMenuProps {
  /** The folder the branch is made in. */
  folder: string;
  branch: string | undefined;
}

/** The branch label; inside the desktop a panel that opens under it and makes a new branch at HEAD (without checking it out). */
export function BranchMenu({ folder, branch }: BranchMenuProps) {
  const [open, setOpen] = useState(false);
  const [creating, setCreating] = useState(false);
  const [name, setName] = useState("");
  const [error, setError] = useState("");
  const { busy: running, run } = useCall();
  const label = branch || "unknown";
  if (!isDesktop()) return <span className="pj-branch-label">⎇ {label}</span>;

  const close = () => {
    setOpen(false);
    setCreating(false);
  };
  const create = async () => {
    const wanted = name.trim();
    if (!wanted || running) return;
    setError("");
    const made = await run(() => gitCreateBranch(folder, wanted), { fallback: "Failed to create branch", quiet: true });
    if (!made.ok) return setError(made.message);
    setName("");
    close();
  };

  return (
    <span className="pj-branch">
      <Button emphasis="soft" kind="quiet" aria-expanded={open} onClick={() => setOpen(!open)} data-testid="branch-menu">
        ⎇ {running ? "Switching..." : label}
      </Button>
      {open ? (
        <div className="pj-menu" role="group" aria-label="Branch">
          {error ? (
            <div role="alert" className="pj-alert">
              {error}
            </div>
          ) : null}
          {creating ? (
            <>
              <TextField
                label="New branch name"
                hideLabel
                autoFocus
                placeholder="new-branch-name"
                value={name}
                onChange={(e) => setName(e.target.value.replace(/\s/g, "-"))}
                onKeyDown={(e) => {
                  if (e.key === "Enter") void create();
                  if (e.key === "Escape") {
                    e.stopPropagation();
                    setCreating(false);
                  }
                }}
              />
              <span className="pj-menu-buttons">
                <Button emphasis="soft" kind="primary" disabled={!name.trim() || running} onClick={() => void create()}>
                  Create
                </Button>
                <Button emphasis="soft" onClick={() => setCreating(false)}>
                  Cancel
                </Button>
              </span>
            </>
          ) : (
            <Button emphasis="soft" kind="quiet" onClick={() => setCreating(true)}>
              + Create new branch
            </Button>
          )}
          {branch ? <div className="pj-menu-note">Current: {branch}</div> : null}
          <Button emphasis="soft" kind="quiet" onClick={close}>
            Close
          </Button>
        </div>
      ) : null}
    </span>
  );
}
