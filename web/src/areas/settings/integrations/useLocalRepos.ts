import { useEffect, useRef, useState } from "react";
import type { BitbucketRepo } from "../../../frame/backend";
import { gitScanRepos, isDesktop } from "../../../frame/desktop";
import { localFolders } from "./localRepos";

const SCAN_MAX = 150;

/**
 * The local clones of a workspace's repositories, by slug: inside the
 * desktop, one repository scan per chosen workspace, matched per repository.
 * Choosing another workspace forgets the folders found, and an answer that
 * arrives for a workspace no longer chosen is dropped.
 */
export function useLocalRepos(workspace: string, repos: readonly BitbucketRepo[]): Record<string, string> {
  const [found, setFound] = useState<{ workspace: string; folders: Record<string, string> }>({ workspace: "", folders: {} });
  const chosen = useRef(workspace);
  chosen.current = workspace;
  const reposKey = repos.map((r) => `${r.slug}\n${r.cloneUrl}`).join("\n\n");
  const reposRef = useRef(repos);
  reposRef.current = repos;

  useEffect(() => {
    setFound({ workspace, folders: {} });
    if (!isDesktop() || workspace === "" || reposKey === "") return;
    let current = true;
    void gitScanRepos([], SCAN_MAX).then((scanned) => {
      if (!current || chosen.current !== workspace) return;
      setFound({ workspace, folders: localFolders(reposRef.current, scanned) });
    });
    return () => {
      current = false;
    };
  }, [workspace, reposKey]);

  return found.workspace === workspace ? found.folders : {};
}
