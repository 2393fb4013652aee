import { useEffect, useRef } from "react";
import { toast } from "sonner";
import type { Project } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { autoLinkProjects, autoLinkToast } from "./autoLink";
import { autoLinkKey } from "./discovery";

type SetDevicePath = (args: { id: string; deviceClientId: string; localPath: string; deviceLabel?: string }) => Promise<unknown>;

/**
 * Links projects to this computer's folders by itself. A run restarts when
 * the device, its label or what the run searches by changes; the run's own
 * links and the git status writes do not restart it, so its toast is shown.
 */
export function useAutoLink(projects: readonly Project[] | undefined, deviceId: string | null, deviceLabel: string, setDevicePath: SetDevicePath) {
  const latest = useRef({ projects, setDevicePath });
  latest.current = { projects, setDevicePath };
  const key = projects && deviceId ? autoLinkKey(projects, deviceId, deviceLabel) : null;

  useEffect(() => {
    const list = latest.current.projects;
    if (!isDesktop() || !deviceId || !list || list.length === 0 || key === null) return;
    let cancelled = false;
    void autoLinkProjects({
      projects: list,
      deviceId,
      deviceLabel,
      setDevicePath: (args) => latest.current.setDevicePath(args),
      cancelled: () => cancelled,
    }).then((n) => {
      if (!cancelled && n > 0) toast.success(autoLinkToast(n));
    });
    return () => {
      cancelled = true;
    };
  }, [key, deviceId, deviceLabel]);
}
