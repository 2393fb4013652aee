import { api, type Device, type Task, runCall, useMutation } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { DeviceWaitBanner } from "../../../frame/page/deviceWait";
import { failedCall } from "./failed";
import { executingLabel, inFlightTasks, plural, roundLabel, shortAge, targetLabel, taskIcon, waitsForDevice } from "./model";

export function InFlightTaskList({ tasks, devices, now }: { tasks: readonly Task[]; devices: readonly Device[]; now: number }) {
  const nav = usePageNav();
  const cancel = useMutation(api.tasks.cancelContinuous);
  const shown = inFlightTasks(tasks);

  const stop = (taskId: string) => runCall(() => cancel({ taskId }), failedCall("Continuous task stopped"));

  return (
    <section aria-label="In flight" className="dv-panel dv-in-flight">
      <div className="dv-list-head">
        <h2>In flight</h2>
        {shown.length > 0 && <span className="dv-small dv-muted">{plural(shown.length, "task")}</span>}
      </div>
      {shown.length === 0 ? (
        <div className="dv-text dv-muted">No tasks in flight. Compose one above to get started.</div>
      ) : (
        <ul className="dv-list dv-stack-6">
          {shown.map((task) => {
            const executing = executingLabel(task, devices);
            const round = roundLabel(task);
            return (
              <li key={task._id} data-testid="in-flight-task" className="dv-list-item">
                {waitsForDevice(task, devices) && (
                  <DeviceWaitBanner taskId={task._id} targetDeviceId={task.targetDeviceId} status={task.status} executionLockedBy={task.executionLockedBy} />
                )}
                <div className="dv-task-row">
                  <Button kind="quiet" className="dv-task" onClick={() => nav.openTask(task._id)}>
                    <div className="dv-task-title">
                      <span aria-hidden="true">{taskIcon(task)}</span> {task.title}
                    </div>
                    <div data-testid="in-flight-meta" className="dv-task-meta">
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
                  </Button>
                  {task.taskType === "continuous" && (
                    <Button emphasis="soft" kind="quiet" onClick={() => void stop(task._id)}>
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
