// The pure rules of a task's run: the log's styles and pipeline, an entry's
// display and the plan card's choice.
import type { AgentLog, Approval } from "../../../frame/backend";

export type LogHue = "amber" | "neutral" | "violet" | "sky" | "blue" | "emerald" | "fuchsia" | "green" | "red" | "grey" | "orange" | "teal";

export const logTypeStyles: Readonly<Record<string, { label: string; hue: LogHue }>> = {
  command: { label: "COMMAND", hue: "amber" },
  status: { label: "STATUS", hue: "neutral" },
  thinking: { label: "THINKING", hue: "violet" },
  stream: { label: "STREAM", hue: "sky" },
  stdout: { label: "OUTPUT", hue: "sky" },
  tool_call: { label: "TOOL", hue: "blue" },
  tool_result: { label: "RESULT", hue: "emerald" },
  subagent: { label: "SUBAGENT", hue: "fuchsia" },
  message: { label: "MSG", hue: "neutral" },
  completion: { label: "DONE", hue: "green" },
  error: { label: "ERROR", hue: "red" },
  review: { label: "REVIEW", hue: "amber" },
  code: { label: "CODE", hue: "grey" },
  stderr: { label: "STDERR", hue: "orange" },
  git_changes: { label: "GIT", hue: "teal" },
};

const styled = (type: string | undefined) => (type !== undefined && Object.hasOwn(logTypeStyles, type) ? logTypeStyles[type]! : undefined);

/** The style of a type; an unknown one is drawn as status. */
export const logStyle = (...types: Array<string | undefined>) => types.map(styled).find(Boolean) ?? logTypeStyles.status!;

const backendRules: Array<[RegExp, string]> = [
  [/\bcodex\b/, "Codex"],
  [/\bgrok\b/, "Grok"],
  [/\bkimi\b/, "Kimi Code"],
  [/\bclaude code\b|backend=cli|\bphase[^\n]*cli\b/, "Claude Code"],
  [/\bgemini\b/, "Gemini"],
  [/\bopencode\b/, "OpenCode"],
  [/\bsuperagent\b|\bhermes\b/, "Duvoviride"],
];

/** The coding back end a text names, first rule winning. */
export function detectBackendLabel(text: string | undefined): string | undefined {
  const lower = (text ?? "").toLowerCase();
  return backendRules.find(([re]) => re.test(lower))?.[1];
}

const reviewMarks = /what looks correct|needs_work|verdict:|##\s*pipeline review|⚠️\s*review finished|⚠️\s*finished with issues/i;

export function isReviewLikeLog(entry: Pick<AgentLog, "content" | "metadata">): boolean {
  if (entry.metadata?.softFail || entry.metadata?.kind === "review") return true;
  const content = entry.content ?? "";
  return content.length > 80 && reviewMarks.test(content);
}

export type PipelinePhaseState = "pending" | "active" | "done" | "issue";
export interface PipelineView {
  phases: { plan: PipelinePhaseState; implement: PipelinePhaseState; verify: PipelinePhaseState };
  backend?: string;
  summary?: "Pipeline finished" | "Verify: needs work" | "Completed" | "Failed";
}

const planMark = /phase\s*1\/3\s*plan|📋\s*phase plan|phase plan:/i;
const implementMark = /phase\s*2\/3\s*implement|🛠️\s*phase implement|phase implement/i;
const verifyMark = /phase\s*3\/3\s*verify|✅\s*phase verify|phase verify|verify verdict/i;
const passMark = /verify\s*pass|pipeline finished successfully/i;
const issueMark = /needs_work|pipeline finished with issues/i;
const notFailure = /what looks correct|needs_work|extension points/i;

/** The three-phase pipeline over entries sorted oldest first. */
export function pipelinePhases(entries: readonly Pick<AgentLog, "type" | "content">[]): PipelineView {
  const p: PipelineView["phases"] = { plan: "pending", implement: "pending", verify: "pending" };
  let backend: string | undefined;
  let summary: PipelineView["summary"];
  const settle = (phase: keyof typeof p) => {
    if (p[phase] === "active") p[phase] = "done";
  };
  for (const e of entries) {
    const c = e.content ?? "";
    backend = detectBackendLabel(c) ?? backend;
    if (planMark.test(c)) {
      p.plan = "active";
      settle("implement");
    }
    if (implementMark.test(c)) {
      settle("plan");
      p.implement = "active";
    }
    if (verifyMark.test(c)) {
      settle("implement");
      settle("plan");
      p.verify = "active";
    }
    if (passMark.test(c)) {
      for (const k of ["plan", "implement"] as const) if (p[k] === "pending" || p[k] === "active") p[k] = "done";
      p.verify = "done";
      summary = "Pipeline finished";
    }
    if (issueMark.test(c)) {
      p.verify = "issue";
      summary = "Verify: needs work";
    }
    if (e.type === "completion") {
      for (const k of ["plan", "implement", "verify"] as const) settle(k);
      summary ??= "Completed";
    }
    if (e.type === "error" && !notFailure.test(c)) summary = "Failed";
  }
  return { phases: p, ...(backend ? { backend } : {}), ...(summary ? { summary } : {}) };
}

const streamPrefix = /^\[(codex|grok|claude|gemini|superagent)\]/i;
const streamingTypes = new Set(["stream", "stdout", "stderr", "tool_call", "thinking"]);
const markdownTypes = new Set(["completion", "thinking", "message", "error"]);

export interface LogEntryView {
  displayType: string;
  style: { label: string; hue: LogHue };
  streaming: boolean;
  long: boolean;
  startsExpanded: boolean;
  backend?: string;
  /** The body drawn as Markdown when expanded. */
  markdownWhenExpanded: boolean;
  /** The body when collapsed: the whole content, or its head and "…". */
  collapsedText: string;
}

/** How one log entry is drawn. */
export function logEntryView(entry: Pick<AgentLog, "type" | "content" | "metadata">, defaultExpanded: boolean): LogEntryView {
  const content = entry.content ?? "";
  const type = entry.type ?? "status";
  let displayType = entry.metadata?.progressType ?? (type === "stdout" && streamPrefix.test(content) ? "stream" : type);
  const review = isReviewLikeLog(entry);
  if (((type === "error" || displayType === "error") && review) || (type === "completion" && review)) displayType = "review";
  const streaming = streamingTypes.has(displayType);
  const long = content.length > (streaming ? 1200 : 400);
  const head = streaming ? 900 : 400;
  const backend = detectBackendLabel(content);
  return {
    displayType,
    style: logStyle(displayType, type),
    streaming,
    long,
    startsExpanded: defaultExpanded || type === "thinking" || type === "completion" || displayType === "review" || streaming,
    ...(backend ? { backend } : {}),
    markdownWhenExpanded: markdownTypes.has(type) || displayType === "review" || content.includes("**") || content.includes("\n"),
    collapsedText: long ? `${content.slice(0, head)}…` : content,
  };
}

/** Entries sorted oldest first, by timestamp. */
export function byTime<L extends Pick<AgentLog, "timestamp">>(logs: readonly L[]): L[] {
  return [...logs].sort((a, b) => (a.timestamp ?? 0) - (b.timestamp ?? 0));
}

/** Whether an entry of the sorted list starts expanded: the last three, completions and thinking. */
export function entryAskedExpanded(entries: readonly Pick<AgentLog, "type">[], index: number): boolean {
  const e = entries[index];
  return index >= entries.length - 3 || e?.type === "completion" || e?.type === "thinking";
}

type PlanApproval = Pick<Approval, "_id" | "type" | "status" | "content" | "updatedAt" | "createdAt">;

export interface PlanChoice<A> {
  pending?: A;
  lastDecided?: A;
  text: string;
  /** What the header shows on the right when no plan is pending. */
  source: "pending" | "decided" | "fallback";
}

/** The plan card's plan: pending, else the last decided, else the fallback; null when blank. */
export function planChoice<A extends PlanApproval>(approvals: readonly A[], fallbackPlan?: string | null): PlanChoice<A> | null {
  const plans = approvals.filter((a) => a.type === "plan");
  const pending = plans.find((a) => a.status === "pending");
  const when = (a: A) => a.updatedAt ?? a.createdAt ?? 0;
  const lastDecided = plans
    .filter((a) => a.status !== "pending")
    .reduce<A | undefined>((best, a) => (best === undefined || when(a) > when(best) ? a : best), undefined);
  const text = pending?.content || lastDecided?.content || fallbackPlan || "";
  if (text.trim() === "") return null;
  const source = pending ? "pending" : lastDecided ? "decided" : "fallback";
  return { ...(pending ? { pending } : {}), ...(lastDecided ? { lastDecided } : {}), text, source };
}
