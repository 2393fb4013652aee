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
  update: mutation<TaskUpdateArgs, unknown>("tasks:update"),
  clearPendingQuestion: mutation<{ taskId: Id }, unknown>("tasks:clearPendingQuestion"),
  // The task drawer, its chat and its property editors.
  deleteTask: mutation<{ id: Id }, unknown>("tasks:deleteTask"),
  stopPersistent: mutation<{ id: Id }, unknown>("tasks:stopPersistent"),
  toggleRefinementMode: mutation<{ taskId: Id }, unknown>("tasks:toggleRefinementMode"),
  undoLastAction: mutation<{ taskId: Id }, unknown>("tasks:undoLastAction"),
  forceExecute: mutation<{ taskId: Id }, { assignedTo?: string } | null>("tasks:forceExecute"),
  implementFindings: mutation<{ id: Id; findings: string; customInstructions?: string }, unknown>("tasks:implementFindings"),
  listIterations: query<{ taskId: Id }, TaskIteration[]>("tasks:listIterations"),
  cancelContinuous: mutation<{ taskId: Id }, unknown>("tasks:cancelContinuous"),
  stopAutoIterate: mutation<{ taskId: Id }, unknown>("tasks:stopAutoIterate"),
  updateExecutionEnhancements: mutation<TaskEnhancementArgs, unknown>("tasks:updateExecutionEnhancements"),
  // The administration page's task completion
  getCompletionStats: query<{ days: number }, CompletionStats>("tasks:getCompletionStats"),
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
  /** Left out by the drawer's "Run Agentic". */
  runMode?: "auto" | "plan" | "agentic";
};

// The question card and the device-wait banner.
export interface Task {
  pendingQuestion?: string;
}

// The task drawer, its chat and its property editors.

/**
 * What `tasks.update` changes: only the fields given. A field sent as null is
 * cleared (no assignee, provider, model, backend or projects).
 */
export type TaskUpdateArgs = {
  id: Id;
  title?: string;
  description?: string;
  priority?: string;
  taskType?: string;
  targetDeviceId?: string;
  assignedTo?: string | null;
  tags?: string[];
  projectId?: Id | null;
  projectIds?: Id[] | null;
  llmProvider?: string | null;
  llmModel?: string | null;
  llmBackend?: string | null;
  /** "One-time" sends the type alone. */
  schedule?: TaskSchedule | { type: "once" };
  persistent?: boolean;
  autoIterate?: boolean;
};

export type TaskEnhancementArgs = { taskId: Id; superpowersEnabled?: boolean; gstackEnabled?: boolean; interactiveMode?: boolean };

/** One refinement or mission round of a task. */
export interface TaskIteration {
  _id: Id;
  iterationNumber: number;
  status: string;
  output?: string;
  feedback: string;
  completedAt?: number;
}

export interface Task {
  projectIds?: Id[];
  llmConfig?: { provider?: string; model?: string; executionBackend?: string };
  runMode?: string;
  metadata?: { routing?: { complexity?: string; reason?: string }; source?: string };
  sourceChannel?: { kind?: string; channelId?: string; threadTs?: string };
  autoIterate?: boolean;
  autoIterateCount?: number;
  autoIterateMax?: number;
  autoIterateGateResults?: string;
  refinementMode?: boolean;
  refinementCount?: number;
  superpowersEnabled?: boolean;
  gstackEnabled?: boolean;
  interactiveMode?: boolean;
  continuousModeCancelled?: boolean;
  lastAction?: { type?: string; timestamp?: number; agentId?: string };
  branchName?: string;
  commitHash?: string;
  prUrl?: string;
  prNumber?: number;
  ciStatus?: string;
  ciRetryCount?: number;
  reviewStatus?: string;
  reviewRetryCount?: number;
}

// The administration page's task completion

/** The tasks created in a window; the rate in percent. */
export interface CompletionStats {
  totalCreated: number;
  completed: number;
  inProgress: number;
  completionRate: number;
  avgCompletionHours: number;
}

// Workrooms and the shared live document.

/** A task's own checklist entry. */
export interface TaskSubtask {
  id: string;
  title: string;
  status: string;
}

export interface Task {
  parentTaskId?: Id;
  subtasks?: TaskSubtask[];
  /** The shared goal of a workroom. */
  workroomGoal?: string;
  /** On `tasks.get`: the linked project's name and folder. */
  project?: { name?: string; localPath?: string } | null;
}
