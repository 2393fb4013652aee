import type { Id } from "./records";
import { query } from "./reference";

/** One entry of an agent's log of a task. */
export interface AgentLog {
  _id: Id;
  agentId?: string;
  taskId?: Id;
  type?: string;
  /** The older name of the type, read when `type` is absent. */
  logType?: string;
  content?: string;
  /** Milliseconds since the epoch. */
  timestamp?: number;
  metadata?: { progressType?: string; softFail?: boolean; kind?: string; type?: string; filename?: string; path?: string };
}

export const agentLogs = {
  getByAgent: query<{ agentId: string; limit?: number }, AgentLog[]>("agentLogs:getByAgent"),
  getByTask: query<{ taskId: Id; limit?: number }, AgentLog[]>("agentLogs:getByTask"),
  // The task chat's live stream in a workroom.
  listByTaskStream: query<{ taskId: Id; limit?: number; includeChildren?: boolean }, TaskLogStream | null>("agentLogs:listByTaskStream"),
};

/** The condensed live output of a task and, when asked, of its child tasks. */
export interface TaskLogStream {
  streamText: string;
  chunks: Array<{ type?: string; content?: string }>;
  latestAgentId?: string;
  /** Milliseconds since the epoch. */
  updatedAt?: number;
}
