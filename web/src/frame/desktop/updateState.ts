// The title bar's update state and the install it runs.
import { callMessage } from "../backend";
import type { UpdatePackage, UpdateCheckResult } from "./updates";

export type UpdateState =
  | { kind: "idle"; current: string }
  | { kind: "available"; current: string; latest: string; update: UpdatePackage | null }
  | { kind: "downloading"; current: string; latest: string; percent: number | null }
  | { kind: "ready"; current: string; latest: string }
  | { kind: "error"; current: string; message: string };

export const initialUpdateState: UpdateState = { kind: "idle", current: "…" };

export function stateFromCheck(r: UpdateCheckResult): UpdateState {
  return r.available ? { kind: "available", current: r.current, latest: r.available, update: r.update } : { kind: "idle", current: r.current };
}

export interface InstallDeps {
  checkForUpdate(): Promise<UpdateCheckResult>;
  installUpdate(update: UpdatePackage, onProgress: (percent: number | null) => void): Promise<void>;
  openInstallerDownload(): void;
  setState(state: UpdateState): void;
  notify: {
    alreadyCurrent(current: string): void;
    downloadOnly(version: string): void;
    installed(version: string): void;
    failed(message: string): void;
  };
}

/** The title bar's install: from the state and the package kept by the last check. */
export async function runTitleBarInstall(state: UpdateState, kept: UpdatePackage | null, deps: InstallDeps): Promise<void> {
  const current = state.current === "…" ? "?" : state.current;
  const shown = "latest" in state ? state.latest : "update";
  deps.setState({ kind: "downloading", current, latest: shown, percent: 0 });
  try {
    let update = kept;
    let version = shown;
    if (!update) {
      const again = await deps.checkForUpdate();
      update = again.update;
      if (!again.available) {
        deps.setState({ kind: "idle", current: again.current });
        deps.notify.alreadyCurrent(again.current);
        return;
      }
      version = again.available;
    }
    if (!update) {
      deps.notify.downloadOnly(version);
      deps.openInstallerDownload();
      deps.setState({
        kind: "error",
        current,
        message: `Druvo ${version} is downloading in your browser: run the installer, then reopen Druvo.`,
      });
      return;
    }
    await deps.installUpdate(update, (percent) => deps.setState({ kind: "downloading", current, latest: version, percent }));
    deps.setState({ kind: "ready", current, latest: version });
    deps.notify.installed(version);
  } catch (error) {
    const message = callMessage(error, "Update failed");
    deps.setState({ kind: "error", current, message });
    deps.notify.failed(message);
  }
}
