import type { ExecutionConfig, UpdateExecutionConfigArgs } from "../../../frame/backend";
import { tokenMaxBackendOptions, parallelEngineOptions, type PolicyField } from "./executionData";

// The execution form the settings page keeps across tabs: its initial
// values, how a delivered record fills it, and the rules of its controls.

export const DEFAULT_POOL: readonly string[] = ["cli", "codex", "gemini"];

export interface ExecutionForm {
  autoExecuteTasks: boolean;
  agentPermissionMode: string;
  autoModeBlockDeploys: boolean;
  autoModeBlockDestructive: boolean;
  autoModeBlockExternalAPIs: boolean;
  trustedRepos: string;
  trustedDomains: string;
  useAgentTeams: boolean;
  useCodexOrchestrator: boolean;
  useOpenCode: boolean;
  executorPollIntervalMs: number;
  executorMaxTurns: number;
  parallelEnginesEnabled: boolean;
  parallelEngines: string[];
  tokenMaxEnabled: boolean;
  tokenMaxBackends: string[];
  tokenMaxCooldownMinutes: number;
  adaptiveSwitchEnabled: boolean;
  adaptiveSwitchStallMinutes: number;
  memoryDrivenBackendEnabled: boolean;
  fullAutonomyDefault: boolean;
  skillsAutoDiscoveryEnabled: boolean;
  superpowersEnabled: boolean;
  gstackEnabled: boolean;
  policies: Record<PolicyField, boolean>;
  routing: Routing;
}

/** The seven routing values the task routing panel shows. */
export interface Routing {
  planBackend: string;
  planModel: string;
  implementBackend: string;
  implementModel: string;
  verifyBackend: string;
  verifyModel: string;
  orchestration: string;
}

const noPolicies = (): Record<PolicyField, boolean> => ({
  policyRequirePreferredDevice: false,
  policyBlockCloudSandbox: false,
  policyRequireApprovals: false,
  policyRequireApprovalForGitPush: false,
  policyRequireApprovalForOutboundMessage: false,
  policyRequireApprovalForSpend: false,
  policyRequireCompanyDomain: false,
});

export function routingOf(record: ExecutionConfig): Routing {
  return {
    planBackend: record.defaultPlanBackend ?? "codex",
    planModel: record.defaultPlanModel ?? "gpt-5.6-sol",
    implementBackend: record.defaultImplementBackend ?? record.defaultExecutionBackend ?? "auto",
    implementModel: record.defaultImplementModel ?? "auto",
    verifyBackend: record.defaultVerifyBackend ?? "none",
    verifyModel: record.defaultVerifyModel ?? "none",
    orchestration: record.defaultOrchestration === "plan-fable-build-codex" ? "plan-fable-build-codex" : "standard",
  };
}

export const initialExecutionForm = (): ExecutionForm => ({
  autoExecuteTasks: true,
  agentPermissionMode: "default",
  autoModeBlockDeploys: true,
  autoModeBlockDestructive: true,
  autoModeBlockExternalAPIs: true,
  trustedRepos: "",
  trustedDomains: "",
  useAgentTeams: true,
  useCodexOrchestrator: false,
  useOpenCode: false,
  executorPollIntervalMs: 5000,
  executorMaxTurns: 50,
  parallelEnginesEnabled: false,
  parallelEngines: [...DEFAULT_POOL],
  tokenMaxEnabled: false,
  tokenMaxBackends: [...DEFAULT_POOL],
  tokenMaxCooldownMinutes: 60,
  adaptiveSwitchEnabled: false,
  adaptiveSwitchStallMinutes: 5,
  memoryDrivenBackendEnabled: false,
  fullAutonomyDefault: false,
  skillsAutoDiscoveryEnabled: true,
  superpowersEnabled: false,
  gstackEnabled: false,
  policies: noPolicies(),
  routing: routingOf({}),
});

export const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/** The form as a delivered record sets it; the engine lists only when the record has usable ones. */
export function fillExecutionForm(current: ExecutionForm, r: ExecutionConfig): ExecutionForm {
  const policies = noPolicies();
  for (const field of Object.keys(policies) as PolicyField[]) policies[field] = r[field] === true;
  return {
    autoExecuteTasks: r.autoExecuteTasks ?? true,
    agentPermissionMode: r.agentPermissionMode ?? "default",
    autoModeBlockDeploys: r.autoModeBlockDeploys ?? true,
    autoModeBlockDestructive: r.autoModeBlockDestructive ?? true,
    autoModeBlockExternalAPIs: r.autoModeBlockExternalAPIs ?? true,
    trustedRepos: (r.autoModeTrustedRepos ?? []).join(", "),
    trustedDomains: (r.autoModeTrustedDomains ?? []).join(", "),
    useAgentTeams: r.useAgentTeams ?? false,
    useCodexOrchestrator: r.useCodexOrchestrator ?? false,
    useOpenCode: r.useOpenCode ?? false,
    executorPollIntervalMs: r.executorPollIntervalMs ?? 5000,
    executorMaxTurns: r.executorMaxTurns ?? 50,
    parallelEnginesEnabled: r.parallelEnginesEnabled ?? false,
    parallelEngines: Array.isArray(r.parallelEngines) ? [...r.parallelEngines] : current.parallelEngines,
    tokenMaxEnabled: r.tokenMaxEnabled ?? false,
    tokenMaxBackends: Array.isArray(r.tokenMaxBackends) && r.tokenMaxBackends.length > 0 ? [...r.tokenMaxBackends] : current.tokenMaxBackends,
    tokenMaxCooldownMinutes: r.tokenMaxCooldownMinutes ?? 60,
    adaptiveSwitchEnabled: r.adaptiveSwitchEnabled ?? false,
    adaptiveSwitchStallMinutes: clamp(r.adaptiveSwitchStallMinutes ?? 5, 1, 60),
    memoryDrivenBackendEnabled: r.memoryDrivenBackendEnabled ?? false,
    fullAutonomyDefault: r.fullAutonomyDefault ?? false,
    skillsAutoDiscoveryEnabled: r.skillsAutoDiscoveryEnabled ?? true,
    superpowersEnabled: r.superpowersEnabled ?? false,
    gstackEnabled: r.gstackEnabled ?? false,
    policies,
    routing: routingOf(r),
  };
}

/** "enabled!" or "disabled!" after a success text's subject. */
export const stateWord = (on: boolean) => (on ? "enabled!" : "disabled!");

/** A typed whole number, or null when the text holds none (the field then keeps its last number). */
export function typedWholeNumber(text: string): number | null {
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? null : value;
}

export interface NumberBounds {
  low: number;
  high: number;
  fallback: number;
}

export const pollBounds: NumberBounds = { low: 1000, high: 300000, fallback: 5000 };
export const maxTurnsBounds: NumberBounds = { low: 1, high: 500, fallback: 50 };

/** What leaving a number field sends: zero takes the default, then the value is clamped. */
export function valueOnLeave(value: number, { low, high, fallback }: NumberBounds): number {
  return clamp(value === 0 ? fallback : value, low, high);
}

/** A trusted list as typed: split at commas, trimmed, empty pieces dropped. */
export function splitList(text: string): string[] {
  return text
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}

/** A change of a few form fields, the call that stores it and the success text. */
export interface ExclusiveChange {
  form: Partial<ExecutionForm>;
  rollback: Partial<ExecutionForm>;
  args: UpdateExecutionConfigArgs;
  success: string;
}

/** Flipping the race: turning it on while Token Max is on turns Token Max off in the same call. */
export function raceSwitch(form: ExecutionForm, on: boolean): ExclusiveChange {
  const stopsTokenMax = on && form.tokenMaxEnabled;
  return {
    form: { parallelEnginesEnabled: on, ...(stopsTokenMax ? { tokenMaxEnabled: false } : {}) },
    rollback: { parallelEnginesEnabled: form.parallelEnginesEnabled, ...(stopsTokenMax ? { tokenMaxEnabled: true } : {}) },
    args: { parallelEnginesEnabled: on, ...(stopsTokenMax ? { tokenMaxEnabled: false } : {}) },
    success: `Parallel engines ${on ? "enabled" : "disabled"}${stopsTokenMax ? " — Token Max disabled (mutually exclusive)" : ""}`,
  };
}

/** Flipping Token Max: on fills an empty pool and turns the race off, in one call. */
export function tokenMaxSwitch(form: ExecutionForm, on: boolean): ExclusiveChange {
  if (!on)
    return {
      form: { tokenMaxEnabled: false },
      rollback: { tokenMaxEnabled: form.tokenMaxEnabled },
      args: { tokenMaxEnabled: false },
      success: "Token Max disabled!",
    };
  const fillsPool = form.tokenMaxBackends.length === 0;
  const stopsRace = form.parallelEnginesEnabled;
  return {
    form: { tokenMaxEnabled: true, ...(fillsPool ? { tokenMaxBackends: [...DEFAULT_POOL] } : {}), ...(stopsRace ? { parallelEnginesEnabled: false } : {}) },
    rollback: { tokenMaxEnabled: form.tokenMaxEnabled, ...(fillsPool ? { tokenMaxBackends: [] } : {}), ...(stopsRace ? { parallelEnginesEnabled: true } : {}) },
    args: { tokenMaxEnabled: true, ...(fillsPool ? { tokenMaxBackends: [...DEFAULT_POOL] } : {}), ...(stopsRace ? { parallelEnginesEnabled: false } : {}) },
    success:
      "Token Max enabled" +
      (fillsPool ? " with default pool (Claude Code · Codex · Gemini)" : "") +
      (stopsRace ? " — Parallel Multi-Engine disabled (mutually exclusive)" : ""),
  };
}

/** Ticking or unticking an engine of the race or a backend of the pool: the new list and the success text. */
export function toggleInList(list: readonly string[], id: string, on: boolean, kind: "race" | "pool"): { list: string[]; success: string } {
  const next = on ? [...list.filter((x) => x !== id), id] : list.filter((x) => x !== id);
  const options = kind === "race" ? parallelEngineOptions : tokenMaxBackendOptions;
  const label = options.find((o) => o.id === id)?.label ?? id;
  const noun = kind === "race" ? "engine" : "backend";
  const where = kind === "race" ? "Parallel race" : "Token Max pool";
  return { list: next, success: `${label}${on ? " added to" : " removed from"} ${where} (${next.length} ${noun}${next.length === 1 ? "" : "s"})` };
}

/** Whether a pool backend is missing from a known detection; an unknown detection dims nothing. */
export const notDetected = (detected: readonly string[] | null, id: string) => detected !== null && !detected.includes(id);
