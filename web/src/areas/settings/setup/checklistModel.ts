import type { AIConfig, ExecutionBackendStatus } from "../../../frame/backend";

// What the setup checklist shows, from the executor status, the AI
// configuration and the project list.

export type BadgeTone = "good" | "warn" | "none";

export interface ChecklistFacts {
  mode: string;
  ready: boolean;
  /** The line under the readiness heading; empty for a mode it does not know. */
  modeLine: string;
  provider: string;
  model: string;
  projectCount: number;
  cloudBadge: BadgeTone;
  localBadge: BadgeTone;
  executorBadge: { text: string; tone: BadgeTone };
  /** Shown only while the executor is connected. */
  claudeBadge: { text: string; tone: BadgeTone } | null;
  /** Done and optional, per step 1 to 4. */
  steps: Array<{ done: boolean; optional: boolean }>;
}

const modeLines: Readonly<Record<string, string>> = {
  cloud_api: "Tasks run via your cloud API key. Start a task from the chat or task board.",
  local_executor: "Tasks run on your machine via the local executor. Start a task any time.",
  remote_executor: "Tasks run via your remote executor.",
  none: "Add a cloud API key (Step 1) or start the local executor (Step 2) — either one unlocks agents.",
};

export function checklistFacts(
  health: ExecutionBackendStatus | null | undefined,
  aiConfig: AIConfig | null | undefined,
  projects: readonly unknown[] | null | undefined,
): ChecklistFacts {
  const mode = health?.activeMode ?? "none";
  const ready = mode !== "none";
  const cloud = health?.hasCloudApi === true;
  const executor = health?.executorAlive === true;
  const claudeSignedIn = health?.cliAuthStatus?.claude !== false;
  const projectCount = Array.isArray(projects) ? projects.length : 0;
  return {
    mode,
    ready,
    modeLine: modeLines[mode] ?? "",
    provider: aiConfig?.provider ?? "",
    model: aiConfig?.defaultModel ?? "",
    projectCount,
    cloudBadge: cloud ? "good" : "none",
    localBadge: mode === "local_executor" || mode === "remote_executor" ? "good" : "none",
    executorBadge: executor ? { text: "Executor connected", tone: "good" } : { text: "Executor offline", tone: cloud ? "none" : "warn" },
    claudeBadge: executor ? (claudeSignedIn ? { text: "Claude CLI logged in", tone: "good" } : { text: "Claude CLI logged out", tone: "warn" }) : null,
    steps: [
      { done: ready, optional: false },
      { done: cloud || executor, optional: cloud },
      { done: projectCount > 0, optional: true },
      { done: false, optional: true },
    ],
  };
}

/** "1 project connected.", "2 projects connected."; nothing for none. */
export function projectCountLine(count: number): string {
  return count > 0 ? `${count} project${count === 1 ? "" : "s"} connected.` : "";
}
