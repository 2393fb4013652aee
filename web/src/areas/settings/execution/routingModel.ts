import type { UpdateExecutionConfigArgs } from "../../../frame/backend";
import type { Routing } from "./executionForm";

// The organisation's default routing of new tasks: the CLIs and models per
// phase, the quick recipes, and which view (Simple or Pipeline) a routing is.

export const routingBackends = [
  { id: "auto", label: "Auto" },
  { id: "claude-code", label: "Claude Code" },
  { id: "codex", label: "Codex" },
  { id: "grok", label: "Grok CLI" },
  { id: "kimi", label: "Kimi Code" },
  { id: "gemini", label: "Gemini CLI" },
  { id: "opencode", label: "OpenCode" },
  { id: "cloud-api", label: "Druvo Cloud API" },
] as const;

export const simpleBackends = routingBackends.filter((b) => b.id !== "auto");
export const verifyBackends = [{ id: "none", label: "None (skip)" }, ...simpleBackends];

type ModelRow = readonly { id: string; label: string }[];

export const routingModelsByBackend: Readonly<Record<string, ModelRow>> = {
  auto: [{ id: "auto", label: "Auto (CLI default)" }],
  "claude-code": [
    { id: "claude-fable-5", label: "Fable 5" },
    { id: "claude-opus-4-8", label: "Opus 4.8" },
    { id: "claude-sonnet-5", label: "Sonnet 5.0" },
    { id: "claude-haiku-4-5", label: "Haiku 4.5" },
  ],
  codex: [
    { id: "gpt-5.6-sol", label: "GPT-5.6 Sol" },
    { id: "gpt-5.6-terra", label: "GPT-5.6 Terra" },
    { id: "gpt-5.6-luna", label: "GPT-5.6 Luna" },
  ],
  grok: [{ id: "grok-4.5", label: "Grok 4.5" }],
  kimi: [
    { id: "k3", label: "Kimi K3" },
    { id: "kimi-for-coding", label: "Kimi K2.7 Code" },
    { id: "kimi-for-coding-highspeed", label: "Kimi K2.7 HighSpeed" },
    { id: "auto", label: "Kimi default (config)" },
  ],
  gemini: [
    { id: "gemini-2.5-pro", label: "Gemini 2.5 Pro" },
    { id: "gemini-2.5-flash", label: "Gemini 2.5 Flash" },
  ],
  opencode: [{ id: "opencode-default", label: "OpenCode default" }],
  "cloud-api": [
    { id: "claude-sonnet-5", label: "Sonnet 5.0" },
    { id: "claude-opus-4-8", label: "Opus 4.8" },
    { id: "gpt-5.6-sol", label: "GPT-5.6 Sol" },
  ],
  none: [{ id: "none", label: "—" }],
};

/** The models a backend offers; a backend without a row offers the "auto" row. */
export const modelsOf = (backend: string): ModelRow => routingModelsByBackend[backend] ?? routingModelsByBackend.auto!;
export const defaultModelOf = (backend: string): string => modelsOf(backend)[0]!.id;
/** The model a drop-down shows: the stored one when offered, else the backend's first. */
export const shownModel = (backend: string, model: string): string => (modelsOf(backend).some((m) => m.id === model) ? model : defaultModelOf(backend));

export interface RoutingRecipe {
  group: string;
  label: string;
  routing: Routing;
}

function recipe(
  group: string,
  label: string,
  plan: [string, string],
  implement: [string, string],
  verify: [string, string],
  orchestration = "standard",
): RoutingRecipe {
  return {
    group,
    label,
    routing: {
      planBackend: plan[0],
      planModel: plan[1],
      implementBackend: implement[0],
      implementModel: implement[1],
      verifyBackend: verify[0],
      verifyModel: verify[1],
      orchestration,
    },
  };
}

const SOL: [string, string] = ["codex", "gpt-5.6-sol"];
const FABLE: [string, string] = ["claude-code", "claude-fable-5"];
const OPUS: [string, string] = ["claude-code", "claude-opus-4-8"];
const SONNET: [string, string] = ["claude-code", "claude-sonnet-5"];
const GROK: [string, string] = ["grok", "grok-4.5"];
const K3: [string, string] = ["kimi", "k3"];
const NONE: [string, string] = ["none", "none"];

export const routingRecipes: readonly RoutingRecipe[] = [
  recipe("Named (skill pack)", "Fable plans → Codex builds (explore/write-spec skills)", FABLE, SOL, NONE, "plan-fable-build-codex"),
  recipe("Named (skill pack)", "Fable → Codex Sol → Opus verify (+ skills)", FABLE, SOL, OPUS, "plan-fable-build-codex"),
  recipe("GPT-5.6 Sol directs", "Sol plan → Auto implement", SOL, ["auto", "auto"], NONE),
  recipe("GPT-5.6 Sol directs", "Sol → Sonnet → Opus verify", SOL, SONNET, OPUS),
  recipe("GPT-5.6 Sol directs", "Sol → Grok 4.5 → Opus verify", SOL, GROK, OPUS),
  recipe("GPT-5.6 Sol directs", "Kimi K3 plan → Kimi K3 implement", K3, K3, NONE),
  recipe("GPT-5.6 Sol directs", "Kimi K3 → Sonnet → Kimi Code verify", K3, SONNET, ["kimi", "kimi-for-coding"]),
  recipe("GPT-5.6 Sol directs", "Sol → Kimi K3 → Opus verify", SOL, K3, OPUS),
  recipe("GPT-5.6 Sol directs", "Sol → Sonnet → Sol verify", SOL, SONNET, SOL),
  recipe("Fable directs (no skill pack)", "Fable → Grok → Sol verify", FABLE, GROK, SOL),
  recipe("Fable directs (no skill pack)", "Fable → Codex Sol → Sonnet verify", FABLE, SOL, SONNET),
  recipe("Other", "Opus → Grok → Sol", OPUS, GROK, SOL),
  recipe("Other", "Sonnet → Grok → Sol", SONNET, GROK, SOL),
];

export type RoutingMode = "simple" | "pipeline";

export function routingModeOf(r: Pick<Routing, "planBackend" | "implementBackend" | "verifyBackend">): RoutingMode {
  if (r.verifyBackend && r.verifyBackend !== "none") return "pipeline";
  if (r.implementBackend === "auto") return "simple";
  return r.planBackend !== r.implementBackend ? "pipeline" : "simple";
}

/** The CLI and model the Simple view shows. */
export function simpleChoice(r: Routing): { backend: string; model: string } {
  const backend = r.implementBackend !== "auto" ? r.implementBackend : r.planBackend;
  const model = r.implementBackend !== "auto" && r.implementModel !== "auto" ? r.implementModel : r.planModel;
  return { backend, model };
}

/** One engine for the whole task. */
export function simpleRouting(backend: string, model: string): Routing {
  return {
    planBackend: backend,
    planModel: model,
    implementBackend: backend,
    implementModel: model,
    verifyBackend: "none",
    verifyModel: "none",
    orchestration: "standard",
  };
}

/**
 * What the "Pipeline" button proposes from a Simple routing: the Simple
 * engine keeps planning and building, and a different CLI reviews (Codex's
 * Sol, or Opus when the engine already is Codex).
 */
export function pipelineFrom(r: Routing): Routing {
  const { backend, model } = simpleChoice(r);
  const verify: [string, string] = backend === "codex" ? OPUS : SOL;
  return {
    planBackend: backend,
    planModel: model,
    implementBackend: backend,
    implementModel: model,
    verifyBackend: verify[0],
    verifyModel: verify[1],
    orchestration: "standard",
  };
}

/** A phase's CLI chosen: its model becomes the backend's default; the orchestration "standard". */
export function withPhaseBackend(r: Routing, phase: "plan" | "implement" | "verify", backend: string): Routing {
  return { ...r, [`${phase}Backend`]: backend, [`${phase}Model`]: defaultModelOf(backend), orchestration: "standard" };
}

export function withPhaseModel(r: Routing, phase: "plan" | "implement" | "verify", model: string): Routing {
  return { ...r, [`${phase}Model`]: model, orchestration: "standard" };
}

/** The eight routing fields every save sends; the execution backend mirrors the implement backend. */
export function routingArgs(r: Routing): UpdateExecutionConfigArgs {
  return {
    defaultPlanBackend: r.planBackend,
    defaultPlanModel: r.planModel,
    defaultImplementBackend: r.implementBackend,
    defaultImplementModel: r.implementModel,
    defaultExecutionBackend: r.implementBackend,
    defaultVerifyBackend: r.verifyBackend,
    defaultVerifyModel: r.verifyModel,
    defaultOrchestration: r.orchestration,
  };
}
