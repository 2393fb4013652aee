import { useCallback, useEffect, useReducer, useRef } from "react";
import { callMessage } from "../../../frame/backend";
import { desktopListen, superagentInstall, superagentReset, superagentStatus, superagentUninstall, type UnsentEvent } from "../../../frame/desktop";
import { initialPanelState, panelReducer, type PanelAction } from "./superagentModel";

// The Duvoviride panel's road to the desktop shell: the status, the two
// events and the install, reset and uninstall commands. Nothing runs outside
// the desktop; answers that arrive after the panel unmounted are dropped.

export function useSuperagentPanel(desktop: boolean) {
  const [state, dispatch] = useReducer(panelReducer, initialPanelState);
  const mounted = useRef(true);
  const send = useCallback((action: PanelAction) => {
    if (mounted.current) dispatch(action);
  }, []);

  const refresh = useCallback(async () => {
    try {
      send({ type: "status", status: await superagentStatus() });
    } catch (error) {
      send({ type: "error", error: `Status check failed: ${callMessage(error, "no answer")}` });
    }
  }, [send]);

  useEffect(() => {
    mounted.current = true;
    if (!desktop)
      return () => {
        mounted.current = false;
      };
    void refresh();
    let gone = false;
    const ends: Array<() => void> = [];
    const subscribe = async <T>(event: UnsentEvent, handler: (payload: T) => void) => {
      try {
        const end = await desktopListen(event, (payload) => handler(payload as T));
        if (gone)
          void Promise.resolve()
            .then(end)
            // Ending a listener as the panel leaves: nobody is left to tell of a failure.
            .catch(() => undefined);
        else ends.push(end);
      } catch (error) {
        send({ type: "error", error: callMessage(error, `Could not listen to ${event}`) });
      }
    };
    void subscribe<{ status?: unknown; message?: unknown } | null>("superagent-status", (payload) => {
      const message = typeof payload?.message === "string" ? payload.message : undefined;
      send({ type: "statusEvent", status: String(payload?.status ?? ""), ...(message !== undefined ? { message } : {}) });
      void refresh();
    });
    void subscribe<{ line?: unknown } | null>("superagent-install-progress", (payload) => {
      send({ type: "progress", line: String(payload?.line ?? "") });
    });
    return () => {
      gone = true;
      mounted.current = false;
      for (const end of ends)
        void Promise.resolve()
          .then(end)
          // Ending a listener as the panel leaves: nobody is left to tell of a failure.
          .catch(() => undefined);
    };
  }, [desktop, refresh, send]);

  // The install's second half, shared by install and reset.
  const runInstall = useCallback(async () => {
    try {
      await superagentInstall();
      await refresh();
      send({ type: "installReturned" });
    } catch (error) {
      send({ type: "installFailed", error: callMessage(error, "Install failed") });
    } finally {
      send({ type: "actionEnd" });
    }
  }, [refresh, send]);

  const install = useCallback(async () => {
    send({ type: "installStart" });
    await runInstall();
  }, [runInstall, send]);

  const resetAndInstall = useCallback(async () => {
    send({ type: "resetStart" });
    try {
      await superagentReset();
      await refresh();
    } catch (error) {
      send({ type: "resetFailed", error: callMessage(error, "no answer") });
      return;
    }
    send({ type: "resetDone" });
    await runInstall();
  }, [refresh, runInstall, send]);

  const uninstall = useCallback(async () => {
    send({ type: "uninstallStart" });
    try {
      await superagentUninstall();
      await refresh();
      send({ type: "uninstalled" });
    } catch (error) {
      send({ type: "uninstallFailed", error: callMessage(error, "Uninstall failed") });
    } finally {
      send({ type: "actionEnd" });
    }
  }, [refresh, send]);

  return { state, send, install, resetAndInstall, uninstall };
}
