import { useState } from "react";
import type { Agent, Task } from "../frame/backend/api";
import { NotBuiltPage } from "../frame/page/NotBuiltPage";

import { ACTIVE_TASK_KEY } from "../frame/shell/handOver";

function takeHandedOverTask(): string | null {
  try {
    const id = window.sessionStorage.getItem(ACTIVE_TASK_KEY);
    window.sessionStorage.removeItem(ACTIVE_TASK_KEY);
    return id;
  } catch {
    return null;
  }
}

// The task board. Not built yet; it already takes the task handed over by
// other pages when it mounts and names it.
export function TaskBoard({ tasks }: { tasks: Task[]; agents: Agent[] }) {
  const [openTaskId] = useState(takeHandedOverTask);
  const task = openTaskId ? tasks.find((t) => t._id === openTaskId) : undefined;
  return (
    <div>
      <NotBuiltPage page="dashboard" name="Tasks" />
      {openTaskId && (
        <p data-testid="board-open-task" data-task-id={openTaskId} style={{ margin: "0 1.5rem" }}>
          Task to open: {task?.title ?? openTaskId}
        </p>
      )}
    </div>
  );
}
