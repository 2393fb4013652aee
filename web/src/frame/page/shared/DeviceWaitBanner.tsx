import { useState } from "react";
import { toast } from "sonner";
import { api } from "../../backend/api";
import { callMessage } from "../../backend/callMessage";
import { useMutation, useQuery } from "../../backend/hooks";
import { accentVar, palette, themeVar } from "../../design";
import { deviceWait } from "./deviceWait";

export interface DeviceWaitBannerProps {
  taskId: string;
  targetDeviceId?: string | null;
  status?: string | null;
  executionLockedBy?: string | null;
}

const amberWash = `color-mix(in srgb, ${palette.amber} 10%, transparent)`;

/** The notice that a task waits for a computer that is not live, with the way round it. */
export function DeviceWaitBanner({ taskId, targetDeviceId, status, executionLockedBy }: DeviceWaitBannerProps) {
  const devices = useQuery(api.devices.listConnected, {});
  const update = useMutation(api.tasks.update);
  const [working, setWorking] = useState(false);
  const wait = deviceWait({ targetDeviceId, status, executionLockedBy }, devices);
  if (!wait) return null;

  const reroute = async () => {
    setWorking(true);
    try {
      await update({ id: taskId, targetDeviceId: "any" });
      toast.success("Task will run on any free computer");
    } catch (e) {
      toast.error(callMessage(e, "Failed to re-route"));
    } finally {
      setWorking(false);
    }
  };

  return (
    <div data-testid="device-wait-banner" role="status" style={{ display: "flex", alignItems: "center", gap: 10, flexWrap: "wrap", padding: "8px 12px", margin: "10px 0", borderRadius: 8, border: `1px solid ${accentVar("amber")}`, background: amberWash, color: themeVar("fg"), fontSize: 13 }}>
      <span style={{ flex: 1, minWidth: 180 }}>
        Waiting for <strong>{wait.name}</strong> ({wait.reason}) — no free executor will claim this task until that machine is live.
      </span>
      <button
        type="button"
        disabled={working}
        onClick={() => void reroute()}
        style={{ fontSize: 12, padding: "4px 10px", borderRadius: 6, border: `1px solid ${accentVar("amber")}`, background: "transparent", color: themeVar("fg"), cursor: "pointer" }}
      >
        {working ? "…" : "Run on any free computer"}
      </button>
    </div>
  );
}
