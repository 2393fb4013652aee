// The strip across the top of the desktop window: navigation, the screen,
// live counts, the installed version and the update control.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";
import { toast } from "sonner";
import "../design/design.css";
import "./desktop.css";
import { isDesktop } from "./detect";
import { serviceInvoke } from "./shellServices";
import { initialUpdateState, runTitleBarInstall, stateFromCheck, type UpdateState } from "./updateState";
import { checkForUpdate, getAppVersion, installUpdate, openInstallerDownload, relaunchApp, type UpdatePackage } from "./updates";

const CHECK_EVERY_MS = 900_000;

export interface DesktopTitleBarProps {
  /** The label of the tab the shell shows. */
  label: string;
  agentsOnline: number;
  activeTasks: number;
}

function startsOnControl(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest("button, a, input") !== null;
}

function restart(failure: string): void {
  relaunchApp().catch(() => toast.error(failure));
}

export function DesktopTitleBar(props: DesktopTitleBarProps) {
  if (!isDesktop()) return null;
  return <TitleBarStrip {...props} />;
}

function TitleBarStrip({ label, agentsOnline, activeTasks }: DesktopTitleBarProps) {
  const [state, setState] = useState<UpdateState>(initialUpdateState);
  const kept = useRef<UpdatePackage | null>(null);
  const busy = useRef(false);

  const check = useCallback(async () => {
    try {
      const result = await checkForUpdate();
      kept.current = result.update;
      setState(stateFromCheck(result));
    } catch {
      setState({ kind: "idle", current: (await getAppVersion()) ?? "?" });
    }
  }, []);

  useEffect(() => {
    void check();
    const timer = setInterval(() => void check(), CHECK_EVERY_MS);
    return () => clearInterval(timer);
  }, [check]);

  const install = async () => {
    if (busy.current) return;
    busy.current = true;
    try {
      await runTitleBarInstall(state, kept.current, {
        checkForUpdate: async () => {
          const r = await checkForUpdate();
          kept.current = r.update;
          return r;
        },
        installUpdate,
        openInstallerDownload,
        setState,
        notify: {
          alreadyCurrent: (current) => toast(`Already on Druvo ${current}`),
          downloadOnly: (version) =>
            toast(`Download Druvo ${version}`, {
              duration: 20_000,
              description: "Install the downloaded package, then reopen Druvo.",
              action: { label: "Open download", onClick: openInstallerDownload },
            }),
          installed: (version) =>
            toast.success(`Druvo ${version} installed`, {
              duration: Infinity,
              description: "Restart required — the running app is still the old version until you relaunch.",
              action: { label: "Restart now", onClick: () => restart("Couldn't restart. Quit fully (Cmd+Q) and reopen.") },
            }),
          failed: (message) =>
            toast.error("Desktop update failed", {
              duration: 20_000,
              description: message,
              action: { label: "Download", onClick: openInstallerDownload },
            }),
        },
      });
    } finally {
      busy.current = false;
    }
  };

  const onMouseDown = (e: MouseEvent) => {
    if (e.button !== 0 || startsOnControl(e.target)) return;
    // A drag the window manager refuses leaves the window where it is; there is nothing to show.
    serviceInvoke("window", "start_dragging").catch(() => {});
  };
  const onDoubleClick = async (e: MouseEvent) => {
    if (startsOnControl(e.target)) return;
    try {
      const maximized = await serviceInvoke("window", "is_maximized");
      await serviceInvoke("window", maximized ? "unmaximize" : "maximize");
    } catch {
      // the window stays as it is
    }
  };

  const dot = (on: boolean, tone: "green" | "amber") => <span className="druvo-title-bar-dot" data-tone={on ? tone : "off"} />;

  return (
    // eslint-disable-next-line jsx-a11y/no-static-element-interactions -- dragging and double-clicking the bar are the pointer's way to move and size the window; the system's window keys do it from the keyboard
    <div data-testid="desktop-title-bar" className="druvo-title-bar" onMouseDown={onMouseDown} onDoubleClick={(e) => void onDoubleClick(e)}>
      <button type="button" title="Back (Cmd+[)" aria-label="Back" onClick={() => window.history.back()}>
        ‹
      </button>
      <button type="button" title="Forward (Cmd+])" aria-label="Forward" onClick={() => window.history.forward()}>
        ›
      </button>
      <img src="/mainicon.svg" alt="Druvo" width={16} height={16} draggable={false} />
      <span data-testid="title-bar-label">{label}</span>
      <span>|</span>
      {dot(agentsOnline > 0, "green")}
      <span>{agentsOnline} online</span>
      <span>|</span>
      {dot(activeTasks > 0, "amber")}
      <span>{activeTasks} tasks active</span>
      <span className="druvo-title-bar-gap" />
      <span data-testid="title-bar-version" className="druvo-title-bar-version" title="Installed desktop app version (updates only after Install + Restart)">
        Druvo {state.current}
      </span>
      <UpdateControl state={state} onCheck={() => void check()} onInstall={() => void install()} />
    </div>
  );
}

function UpdateControl({ state, onCheck, onInstall }: { state: UpdateState; onCheck(): void; onInstall(): void }) {
  switch (state.kind) {
    case "idle":
      return (
        <button type="button" onClick={onCheck} title="Check for desktop updates (does not change version by itself)" aria-label="Check for updates">
          ↻
        </button>
      );
    case "available":
      return (
        <button
          type="button"
          className="druvo-soft-pulse druvo-title-bar-update"
          data-tone="green"
          onClick={onInstall}
          title={`Download and install Druvo ${state.latest}, then restart. Refresh alone does not update the app.`}
        >
          Update to {state.latest}
        </button>
      );
    case "downloading":
      return (
        <button type="button" disabled>
          <span className="druvo-spinner" aria-hidden="true" />{" "}
          {state.percent === null ? `Installing ${state.latest}…` : `Installing ${state.latest} · ${state.percent}%`}
        </button>
      );
    case "ready":
      return (
        <button
          type="button"
          onClick={() => restart("Couldn't restart. Quit Druvo fully (Cmd+Q) and reopen.")}
          title="Update is on disk. Restart Druvo to run the new version."
          className="druvo-title-bar-update"
          data-tone="amber"
        >
          Restart for {state.latest}
        </button>
      );
    case "error":
      return (
        <button type="button" onClick={openInstallerDownload} title={state.message} aria-label="Download the installer" className="druvo-title-bar-failed">
          ⤓
        </button>
      );
  }
}
