import { useState } from "react";
import { api } from "../frame/backend/api";
import { useQuery } from "../frame/backend/hooks";
import { takeHandedOverTask } from "../frame/nav/handOver";
import { NotBuiltPage } from "../frame/page/NotBuiltPage";

// The task board. Not built yet; it already takes the task handed over by
// other pages when it mounts and names it.
export function TaskBoard() {
  const tasks = useQuery(api.tasks.list, {}) ?? [];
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
