import { useCallback } from "react";
import { toast } from "sonner";
import { api } from "../../frame/backend/api";
import { useMutation } from "../../frame/backend/hooks";

/** Manual status changes are made in the lead agent's name. */
export const MANUAL_ACTOR = "vudezu";

/**
 * The message of a failed call as a toast shows it: the service's own text,
 * without the client's wrapping ("[CONVEX M(tasks:create)] …  Called by
 * client"); an application error's text data when it carries one.
 */
export function callMessage(error: unknown): string {
  const data = (error as { data?: unknown } | null)?.data;
  if (typeof data === "string" && data.trim() !== "") return data;
  const raw = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  const text = raw
    .replace(/^\[CONVEX [QMA]\([^)]*\)\]\s*/, "")
    .replace(/^\[Request ID: [^\]]*\]\s*/, "")
    .replace(/^Server Error\s*/, "")
    .replace(/^Uncaught Error:\s*/, "")
    .replace(/\s*Called by client\s*$/, "")
    .trim();
  return text || "Something went wrong";
}

/**
 * `setTaskStatus(id, status)`: the one status call of the board and the
 * drawer. A failure shows the call's message as an error toast; the task
 * keeps its state until the pushed list says otherwise. Answers whether the
 * call succeeded.
 */
export function useSetTaskStatus(): (id: string, status: string) => Promise<boolean> {
  const update = useMutation(api.tasks.updateStatus);
  return useCallback(
    async (id: string, status: string) => {
      try {
        await update({ id, status, agentId: MANUAL_ACTOR });
        return true;
      } catch (e) {
        toast.error(callMessage(e));
        return false;
      }
    },
    [update],
  );
}
