import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

export interface Task {
  _id: Id;
  title?: string;
  status?: string;
  hasPendingQuestion?: boolean;
  // read by the home dashboards (with `assignedTo` and the times below)
  /** The assigned agent's document id. */
  assignedAgent?: Id;
  completedAt?: number;
}

export const tasks = {
  list: query<NoArgs, Task[]>("tasks:list"),
  // The task board and its creation dialogs.
  get: query<{ id: Id }, Task | null>("tasks:get"),
  updateStatus: mutation<{ id: Id; status: string; agentId: string }, unknown>("tasks:updateStatus"),
  create: mutation<TaskCreateArgs, unknown>("tasks:create"),
  breakdownAndExecute: mutation<TaskBreakdownArgs, unknown>("tasks:breakdownAndExecute"),
  // The agent panel, the question card and the device-wait banner.
  assign: mutation<{ id: Id; assignedTo: string; assignedBy: string }, unknown>("tasks:assign"),
  update: mutation<{ id: Id; targetDeviceId?: string }, unknown>("tasks:update"),
  clearPendingQuestion: mutation<{ taskId: Id }, unknown>("tasks:clearPendingQuestion"),
  // The devices page
  cancelContinuous: mutation<{ taskId: Id }, null>("tasks:cancelContinuous"),
};

// The task board, its cards and the creation dialogs.

/** A task's `schedule`: "once" or "recurring", run by the back end. */
export interface TaskSchedule {
  type: "once" | "recurring";
  intervalMinutes: number;
  nextRunAt: number;
  runCount: number;
  /** Absent means unlimited. */
  maxRuns?: number;
  enabled: boolean;
}

export type RiskLevel = "safe" | "review_required" | "dangerous";

// The fields the board and its cards read, added to the record above.
export interface Task {
  description?: string;
  descriptionSnippet?: string;
  priority?: string;
  taskType?: string;
  assignedTo?: string;
  createdBy?: string;
  tags?: string[];
  createdAt?: number;
  updatedAt?: number;
  schedule?: TaskSchedule;
  scheduledAt?: number;
  riskLevel?: RiskLevel;
  riskReason?: string;
  executionMode?: string;
  parallelStatus?: string;
  tracks?: { status?: string }[];
  escalationDepth?: number;
  persistent?: boolean;
  persistentCycleCount?: number;
  executionLockedBy?: string;
  projectId?: Id;
  externalUrl?: string;
  externalSource?: string;
  targetDeviceId?: string;
}

/** The arguments of `tasks.create`, in the order they are sent. */
export type TaskCreateArgs = {
  title: string;
  description: string;
  priority: string;
  taskType: string;
  createdBy: "human";
  tags: string[];
  assignedTo?: string;
  targetDeviceId?: string;
  projectId?: Id;
  projectIds?: Id[];
  llmProvider?: string;
  llmModel?: string;
  llmBackend?: string;
  schedule?: TaskSchedule;
  scheduledAt?: number;
  persistent?: true;
  autoIterate?: true;
  autoIterateMax?: number;
  superpowersEnabled?: true;
  gstackEnabled?: true;
  interactiveMode?: true;
  runMode: "auto" | "plan" | "agentic";
  iterativePlan?: true;
  maxAutonomy?: true;
};

/** The arguments of `tasks.breakdownAndExecute`. */
export type TaskBreakdownArgs = {
  prompt: string;
  projectId?: Id;
  superpowersEnabled?: true;
  gstackEnabled?: true;
  interactiveMode?: true;
  planMode?: true;
  runMode: "auto" | "plan" | "agentic";
};

// The question card and the device-wait banner.
export interface Task {
  pendingQuestion?: string;
}

// The devices page's in-flight rounds.
export interface Task {
  autoIterateCount?: number;
  autoIterateMax?: number;
}
