import type { Id } from "./records";
import { mutation, query } from "./reference";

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
  // Deliverables, the file viewer and the code review
  getFileByPath: query<{ filePath: string }, WorkspaceFile | null>("agentLogs:getFileByPath"),
  updateContent: mutation<{ logId: Id; content: string }, null>("agentLogs:updateContent"),
  add: mutation<{ agentId: string; taskId: Id; type: "completion"; content: string }, Id>("agentLogs:add"),
  getGitChanges: query<{ taskId: Id }, { metadata?: GitChangeSet } | null>("agentLogs:getGitChanges"),
};

/** A file an agent wrote, by its workspace path. */
export interface WorkspaceFile {
  content: string;
  filename: string;
  path: string;
  /** Characters or bytes, as the source gives it. */
  size: number;
}

/** One changed file of a task's change set; `status` "A", "M", "D" or "R". */
export interface GitFileChange {
  path: string;
  status: string;
  additions: number;
  deletions: number;
  oldContent?: string;
  newContent?: string;
}

/** The git changes the agents recorded for a task. */
export interface GitChangeSet {
  files: GitFileChange[];
  branch: string;
  commitHash: string;
  baseBranch: string;
  totalAdditions: number;
  totalDeletions: number;
}

/** The condensed live output of a task and, when asked, of its child tasks. */
export interface TaskLogStream {
  streamText: string;
  chunks: Array<{ type?: string; content?: string }>;
  latestAgentId?: string;
  /** Milliseconds since the epoch. */
  updatedAt?: number;
}
