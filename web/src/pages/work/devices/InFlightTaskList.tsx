import { toast } from "sonner";
import { api, type Device, type Task } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { useThemeTokens } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav/pageNav";
import { DeviceWaitBanner } from "../../../frame/page/shared/DeviceWaitBanner";
import { Button } from "../projects/ui";
import { failedText } from "./failed";
import { executingLabel, inFlightTasks, plural, roundLabel, shortAge, targetLabel, taskIcon, waitsForDevice } from "./model";

export function InFlightTaskList({ tasks, devices, now }: { tasks: readonly Task[]; devices: readonly Device[]; now: number }) {
  const t = useThemeTokens();
  const nav = usePageNav();
  const cancel = useMutation(api.tasks.cancelContinuous);
  const shown = inFlightTasks(tasks);

  const stop = async (taskId: string) => {
    try {
      await cancel({ taskId });
      toast.success("Continuous task stopped");
    } catch (e) {
      toast.error(failedText(e));
    }
  };

  return (
    <section aria-label="In flight" style={{ flex: "2 1 380px", minWidth: 0, border: `1px solid ${t.line}`, borderRadius: 12, padding: "12px 14px", background: t.bgSoft }}>
      <div style={{ display: "flex", gap: 8, alignItems: "baseline", marginBottom: 8 }}>
        <h2 style={{ margin: 0, fontSize: 14 }}>In flight</h2>
        {shown.length > 0 && <span style={{ fontSize: 12, color: t.fgMuted }}>{plural(shown.length, "task")}</span>}
      </div>
      {shown.length === 0 ? (
        <div style={{ fontSize: 13, color: t.fgMuted }}>No tasks in flight. Compose one above to get started.</div>
      ) : (
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "grid", gap: 6 }}>
          {shown.map((task) => {
            const executing = executingLabel(task, devices);
            const round = roundLabel(task);
            return (
              <li key={task._id} data-testid="in-flight-task" style={{ borderTop: `1px solid ${t.lineSoft}`, paddingTop: 6 }}>
                {waitsForDevice(task, devices) && <DeviceWaitBanner taskId={task._id} targetDeviceId={task.targetDeviceId} status={task.status} executionLockedBy={task.executionLockedBy} />}
                <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
                  <button type="button" onClick={() => nav.openTask(task._id)} style={{ flex: 1, minWidth: 0, textAlign: "left", font: "inherit", background: "none", border: "none", color: t.fg, cursor: "pointer", padding: 0 }}>
                    <div style={{ fontSize: 13, fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
                      <span aria-hidden="true">{taskIcon(task)}</span> {task.title}
                    </div>
                    <div data-testid="in-flight-meta" style={{ fontSize: 12, color: t.fgMuted, display: "flex", gap: 4, flexWrap: "wrap" }}>
                      <span>{task.assignedTo || "unassigned"}</span>
                      <span>·</span>
                      <span>⏱ {shortAge(task.updatedAt ?? task.createdAt ?? now, now)}</span>
                      <span>·</span>
                      <span title="Target device">→ {targetLabel(task, devices)}</span>
                      {executing && (
                        <>
                          <span>·</span>
                          <span title="Currently executing on">on {executing}</span>
                        </>
                      )}
                      {round && (
                        <>
                          <span>·</span>
                          <span>{round}</span>
                        </>
                      )}
                    </div>
                  </button>
                  {task.taskType === "continuous" && (
                    <Button kind="quiet" onClick={() => void stop(task._id)}>
                      ⏹ Stop
                    </Button>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
