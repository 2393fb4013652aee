import { useCallback } from "react";
import { api, useMutation, runCall } from "../../../frame/backend";

/** Manual status changes are made in the lead agent's name. */
export const MANUAL_ACTOR = "vudezu";

/**
 * `setTaskStatus(id, status)`: the one status call of the board and the
 * drawer. A failure shows the call's message as an error toast; the task
 * keeps its state until the pushed list says otherwise. Answers whether the
 * call succeeded.
 */
export function useSetTaskStatus(): (id: string, status: string) => Promise<boolean> {
  const update = useMutation(api.tasks.updateStatus);
  return useCallback(
    async (id: string, status: string) => (await runCall(() => update({ id, status, agentId: MANUAL_ACTOR }), { fallback: "Something went wrong" })).ok,
    [update],
  );
}
