import { useCallback, useEffect, useRef, useState } from "react";
import type { ProjectGitStatus } from "../../../frame/backend";
import { gitStatus, isDesktop, type RepoStatus } from "../../../frame/desktop";
import { gitStatusFromReply, hasConflicts, type ShownProject } from "./model";
import type { OpenConflict } from "./GitConflictDialog";

export const GIT_STATUS_PERIOD_MS = 30_000;

export interface GitStatusPassInput {
  shown: readonly ShownProject[];
  deviceId: string | null;
  thisMacOnly: boolean;
  writeStatus(args: { id: string; gitStatus: ProjectGitStatus }): Promise<unknown>;
  onConflict(conflict: OpenConflict): void;
}

/** Reads one folder's status and writes it; the reading is also kept for this computer's own view. */
export function useFolderReadings() {
  const [readings, setReadings] = useState<Record<string, ProjectGitStatus>>({});
  const keep = useCallback((id: string, status: ProjectGitStatus) => setReadings((r) => ({ ...r, [id]: status })), []);
  return { readings, keep };
}

export async function readAndWrite(
  project: ShownProject,
  write: GitStatusPassInput["writeStatus"],
  keep: (id: string, status: ProjectGitStatus) => void,
): Promise<RepoStatus> {
  const reply = await gitStatus(project.localPathForDevice);
  const status = gitStatusFromReply(reply, Date.now());
  keep(project._id, status);
  await write({ id: project._id, gitStatus: status });
  return reply;
}

/**
 * The periodic git status pass: at once when the list becomes available or
 * the device or the switch changes, then every 30 s from the last start.
 * Pushes of the list (its own writes included) start no pass.
 */
export function useGitStatusPass(
  { shown, deviceId, thisMacOnly, writeStatus, onConflict }: GitStatusPassInput,
  keep: (id: string, status: ProjectGitStatus) => void,
) {
  const latest = useRef({ shown, writeStatus, onConflict, keep });
  latest.current = { shown, writeStatus, onConflict, keep };
  const available = shown.length > 0;

  useEffect(() => {
    if (!isDesktop() || !available) return;
    let live = true;
    const pass = async () => {
      const { shown: list, writeStatus: write, onConflict: conflict, keep: store } = latest.current;
      for (const project of list) {
        if (!live) return;
        if (project.isActive === false || !project.localPathForDevice || project.localPathForDevice === ".") continue;
        try {
          const reply = await readAndWrite(project, write, store);
          if (live && hasConflicts(reply)) conflict({ projectId: project._id, folder: project.localPathForDevice, files: reply.conflictFiles });
        } catch {
          // a folder that cannot be read is skipped
        }
      }
    };
    void pass();
    const timer = setInterval(() => void pass(), GIT_STATUS_PERIOD_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [available, deviceId, thisMacOnly]);
}
