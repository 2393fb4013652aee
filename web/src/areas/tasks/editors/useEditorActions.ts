import { useMemo } from "react";
import { api, type TaskEnhancementArgs, type TaskUpdateArgs, runCall, useMutation } from "../../../frame/backend";

/** The editors' calls: each sends only its own fields, toasts its success and the service's words on failure; answers whether it succeeded. */
export function useEditorActions() {
  const update = useMutation(api.tasks.update);
  const stopAutoIterate = useMutation(api.tasks.stopAutoIterate);
  const toggleRefinement = useMutation(api.tasks.toggleRefinementMode);
  const enhance = useMutation(api.tasks.updateExecutionEnhancements);

  return useMemo(() => {
    const run = async (call: () => Promise<unknown>, success: string | undefined) => (await runCall(call, { fallback: "Something went wrong", success })).ok;
    return {
      update: (fields: TaskUpdateArgs, success: string | undefined) => run(() => update(fields), success),
      stopAutoIterate: (taskId: string) => run(() => stopAutoIterate({ taskId }), "Auto-iteration stopped"),
      toggleRefinement: (taskId: string, turningOn: boolean) =>
        run(() => toggleRefinement({ taskId }), turningOn ? "Refinement mode enabled — chat messages will re-execute task" : "Refinement mode disabled"),
      enhance: (args: TaskEnhancementArgs, success: string) => run(() => enhance(args), success),
    };
  }, [update, stopAutoIterate, toggleRefinement, enhance]);
}

export type EditorActions = ReturnType<typeof useEditorActions>;
