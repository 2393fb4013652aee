import { useMemo } from "react";
import { toast } from "sonner";
import { api, type Task } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { useMutation } from "../../frame/backend/hooks";
import { MANUAL_ACTOR } from "../board/setTaskStatus";
import { runAgenticArgs } from "./model";

type Report = "toast" | "silent";

/** Runs a call; on success the toast (when given) and true, on failure the error toast or nothing, and false. */
async function reported(call: () => Promise<unknown>, success: string | undefined, failure: Report): Promise<boolean> {
  try {
    await call();
    if (success) toast.success(success);
    return true;
  } catch (e) {
    if (failure === "toast") toast.error(callMessage(e));
    return false;
  }
}

/** The drawer's own controls, one call each, reporting as the drawer does. */
export function useDrawerActions() {
  const update = useMutation(api.tasks.update);
  const deleteTask = useMutation(api.tasks.deleteTask);
  const assign = useMutation(api.tasks.assign);
  const stopPersistent = useMutation(api.tasks.stopPersistent);
  const breakdown = useMutation(api.tasks.breakdownAndExecute);
  const toggleRefinement = useMutation(api.tasks.toggleRefinementMode);
  const undo = useMutation(api.tasks.undoLastAction);
  const forceExecute = useMutation(api.tasks.forceExecute);
  const implement = useMutation(api.tasks.implementFindings);
  const complete = useMutation(api.parallelSwarm.completeCollaboration);
  const cancel = useMutation(api.parallelSwarm.cancelCollaboration);
  const startTrack = useMutation(api.parallelSwarm.startTrack);
  const trackDone = useMutation(api.parallelSwarm.reportTrackComplete);
  const trackProject = useMutation(api.parallelSwarm.setTrackProject);

  return useMemo(
    () => ({
      saveTitle: (id: string, title: string) => reported(() => update({ id, title: title.trim() }), "Title updated", "silent"),
      /** Asks first; answers whether the task is gone. */
      remove: async (task: Task) => {
        if (!window.confirm(`Delete "${task.title ?? ""}"? This cannot be undone.`)) return false;
        return reported(() => deleteTask({ id: task._id }), undefined, "toast");
      },
      quickAssign: (id: string, agentId: string) => reported(() => assign({ id, assignedTo: agentId, assignedBy: MANUAL_ACTOR }), undefined, "silent"),
      stopPersistent: (id: string) => reported(() => stopPersistent({ id }), "Persistent loop will stop after current cycle", "silent"),
      runAgentic: (task: Task) => reported(() => breakdown(runAgenticArgs(task)), "Agents breaking down and executing this task...", "toast"),
      enableRefinement: (taskId: string) => reported(() => toggleRefinement({ taskId }), undefined, "silent"),
      revert: async (taskId: string) => {
        try {
          await undo({ taskId });
          return true;
        } catch (e) {
          toast.error(`Undo failed: ${callMessage(e)}`);
          return false;
        }
      },
      rerun: (taskId: string) => reported(() => forceExecute({ taskId }), "Task queued for execution", "toast"),
      implementFindings: (id: string, findings: string, customInstructions?: string) =>
        reported(() => implement({ id, findings, customInstructions }), "Agent will implement the review findings", "toast"),
      completeCollaboration: (taskId: string) => reported(() => complete({ taskId }), undefined, "silent"),
      cancelCollaboration: (taskId: string) => reported(() => cancel({ taskId }), undefined, "silent"),
      startTrack: (taskId: string, agentId: string) => reported(() => startTrack({ taskId, agentId }), undefined, "silent"),
      completeTrack: (taskId: string, agentId: string) => reported(() => trackDone({ taskId, agentId }), undefined, "silent"),
      setTrackProject: (taskId: string, trackId: string, projectId: string | undefined) => reported(() => trackProject({ taskId, trackId, projectId }), undefined, "silent"),
    }),
    [update, deleteTask, assign, stopPersistent, breakdown, toggleRefinement, undo, forceExecute, implement, complete, cancel, startTrack, trackDone, trackProject],
  );
}

export type DrawerActions = ReturnType<typeof useDrawerActions>;
