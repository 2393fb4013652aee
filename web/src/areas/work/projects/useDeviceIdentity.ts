import { useEffect, useState } from "react";
import { getDeviceIdentity, isDesktop, checkLocalExecutor } from "../../../frame/desktop";
import { resolveIdentity } from "./model";

export interface DeviceIdentityState {
  deviceId: string | null;
  deviceName: string | null;
  identityResolved: boolean;
}

/** This computer's id: the install identity, else a desktop-form id the executor reports. Read once. */
export function useDeviceIdentity(): DeviceIdentityState {
  const [state, setState] = useState<DeviceIdentityState>({ deviceId: null, deviceName: null, identityResolved: !isDesktop() });
  useEffect(() => {
    if (!isDesktop()) return;
    let live = true;
    void (async () => {
      let installId: string | null = null;
      let deviceName: string | null = null;
      let executorId: string | null = null;
      try {
        const identity = await getDeviceIdentity();
        installId = identity.clientId;
        deviceName = identity.deviceName;
      } catch {
        // the identity stays unknown
      }
      try {
        executorId = (await checkLocalExecutor())?.clientId ?? null;
      } catch {
        // no executor
      }
      if (!live) return;
      const resolved = resolveIdentity(installId, executorId);
      if (resolved.conflict) {
        console.warn("[projects] executor clientId differs from install identity — using identity", resolved.conflict.identity, resolved.conflict.executor);
      }
      setState({ deviceId: resolved.deviceId, deviceName, identityResolved: true });
    })();
    return () => {
      live = false;
    };
  }, []);
  return state;
}
