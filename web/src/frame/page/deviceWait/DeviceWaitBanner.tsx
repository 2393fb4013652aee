import { api, useMutation, useQuery, useCall } from "../../backend";
import { Button } from "../../design";
import { deviceWait } from "./deviceWait";
import "./deviceWait.css";

export interface DeviceWaitBannerProps {
  taskId: string;
  targetDeviceId?: string | null;
  status?: string | null;
  executionLockedBy?: string | null;
}

/** The notice that a task waits for a computer that is not live, with the way round it. */
export function DeviceWaitBanner({ taskId, targetDeviceId, status, executionLockedBy }: DeviceWaitBannerProps) {
  const devices = useQuery(api.devices.listConnected, {});
  const update = useMutation(api.tasks.update);
  const { run, busy: working } = useCall();
  const wait = deviceWait({ targetDeviceId, status, executionLockedBy }, devices);
  if (!wait) return null;

  const reroute = () =>
    run(() => update({ id: taskId, targetDeviceId: "any" }), { fallback: "Failed to re-route", success: "Task will run on any free computer" });

  return (
    <div data-testid="device-wait-banner" role="status" className="druvo-device-wait">
      <span className="druvo-device-wait-text">
        Waiting for <strong>{wait.name}</strong> ({wait.reason}) — no free executor will claim this task until that machine is live.
      </span>
      <Button className="druvo-device-wait-button" disabled={working} onClick={() => void reroute()}>
        {working ? "…" : "Run on any free computer"}
      </Button>
    </div>
  );
}
