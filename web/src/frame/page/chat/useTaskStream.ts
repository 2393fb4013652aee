import { useEffect, useState } from "react";
import { api, type TaskLogStream, useOneShotQuery } from "../../backend";

export const STREAM_POLL_MS = 3_500;

const emptyStream: TaskLogStream = { streamText: "", chunks: [] };

/**
 * The task's live output, read once at once and then every 3.5 s while
 * `on`; a failed or empty read is the empty stream. Turning off, another
 * task or unmounting stops the polling and drops answers still in flight.
 */
export function useTaskStream(taskId: string, on: boolean): TaskLogStream | null {
  const read = useOneShotQuery();
  const [stream, setStream] = useState<TaskLogStream | null>(null);
  useEffect(() => {
    setStream(null);
    if (!on) return;
    let cancelled = false;
    const poll = async () => {
      let next: TaskLogStream = emptyStream;
      try {
        next = (await read(api.agentLogs.listByTaskStream, { taskId, limit: 80, includeChildren: true })) ?? emptyStream;
      } catch {
        next = emptyStream;
      }
      if (!cancelled) setStream(next);
    };
    void poll();
    const timer = setInterval(() => void poll(), STREAM_POLL_MS);
    return () => {
      cancelled = true;
      clearInterval(timer);
    };
  }, [taskId, on, read]);
  return stream;
}
