import { useMemo } from "react";
import { api, type Task, runCall, type CallOptions, useMutation } from "../../../frame/backend";
import { MANUAL_ACTOR } from "../common/setTaskStatus";
import { runAgenticArgs } from "./model";
import { askToConfirm } from "../../../frame/design";

const FALLBACK = "Something went wrong";

/** Runs a call through the one call path; answers whether it succeeded. */
async function reported(call: () => Promise<unknown>, success?: string, options: Partial<CallOptions<unknown>> = {}): Promise<boolean> {
  return (await runCall(call, { fallback: FALLBACK, success, ...options })).ok;
}
/** The drawer's own controls, one call each: a success toast where the drawer says one, the service's words on failure. */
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
      saveTitle: (id: string, title: string) => reported(() => update({ id, title: title.trim() }), "Title updated"),
      /** Asks first; answers whether the task is gone. */
      remove: async (task: Task) => {
        if (!(await askToConfirm(`Delete "${task.title ?? ""}"? This cannot be undone.`))) return false;
        return reported(() => deleteTask({ id: task._id }));
      },
      quickAssign: (id: string, agentId: string) => reported(() => assign({ id, assignedTo: agentId, assignedBy: MANUAL_ACTOR })),
      stopPersistent: (id: string) => reported(() => stopPersistent({ id }), "Persistent loop will stop after current cycle"),
      runAgentic: (task: Task) => reported(() => breakdown(runAgenticArgs(task)), "Agents breaking down and executing this task..."),
      enableRefinement: (taskId: string) => reported(() => toggleRefinement({ taskId })),
      revert: (taskId: string) => reported(() => undo({ taskId }), undefined, { shown: (message) => `Undo failed: ${message}` }),
      rerun: (taskId: string) => reported(() => forceExecute({ taskId }), "Task queued for execution"),
      implementFindings: (id: string, findings: string, customInstructions?: string) =>
        reported(() => implement({ id, findings, customInstructions }), "Agent will implement the review findings"),
      completeCollaboration: (taskId: string) => reported(() => complete({ taskId })),
      cancelCollaboration: (taskId: string) => reported(() => cancel({ taskId })),
      startTrack: (taskId: string, agentId: string) => reported(() => startTrack({ taskId, agentId })),
      completeTrack: (taskId: string, agentId: string) => reported(() => trackDone({ taskId, agentId })),
      setTrackProject: (taskId: string, trackId: string, projectId: string | undefined) => reported(() => trackProject({ taskId, trackId, projectId })),
    }),
    [
      update,
      deleteTask,
      assign,
      stopPersistent,
      breakdown,
      toggleRefinement,
      undo,
      forceExecute,
      implement,
      complete,
      cancel,
      startTrack,
      trackDone,
      trackProject,
    ],
  );
}

export type DrawerActions = ReturnType<typeof useDrawerActions>;
