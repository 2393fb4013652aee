import { useMemo } from "react";
import { toast } from "sonner";
import { api, type TaskEnhancementArgs, type TaskUpdateArgs } from "../../frame/backend/api";
import { callMessage } from "../../frame/backend/callMessage";
import { useMutation } from "../../frame/backend/hooks";

/** The editors' calls: each sends only its own fields, toasts its success and, unless silent, its failure. */
export function useEditorActions() {
  const update = useMutation(api.tasks.update);
  const stopAutoIterate = useMutation(api.tasks.stopAutoIterate);
  const toggleRefinement = useMutation(api.tasks.toggleRefinementMode);
  const enhance = useMutation(api.tasks.updateExecutionEnhancements);

  return useMemo(() => {
    const run = async (call: () => Promise<unknown>, success: string | undefined, silent = false) => {
      try {
        await call();
        if (success) toast.success(success);
        return true;
      } catch (e) {
        if (!silent) toast.error(callMessage(e));
        return false;
      }
    };
    return {
      update: (fields: TaskUpdateArgs, success: string | undefined, silent = false) => run(() => update(fields), success, silent),
      stopAutoIterate: (taskId: string) => run(() => stopAutoIterate({ taskId }), "Auto-iteration stopped"),
      toggleRefinement: (taskId: string, turningOn: boolean) =>
        run(() => toggleRefinement({ taskId }), turningOn ? "Refinement mode enabled — chat messages will re-execute task" : "Refinement mode disabled"),
      enhance: (args: TaskEnhancementArgs, success: string) => run(() => enhance(args), success),
    };
  }, [update, stopAutoIterate, toggleRefinement, enhance]);
}

export type EditorActions = ReturnType<typeof useEditorActions>;
