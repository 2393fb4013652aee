// The fixed choices of the "Execution" tab, in the order they are drawn.

export const agentPermissionModes = [
  { id: "default", label: "Ask Permissions", description: "Agents request approval for deploys, expenses, and critical actions", icon: "🛡️", accent: "blue" },
  {
    id: "acceptEdits",
    label: "Auto Accept Edits",
    description: "Agents can edit code and files freely, still ask for deploys and infrastructure",
    icon: "✏️",
    accent: "green",
  },
  { id: "plan", label: "Plan Mode", description: "Agents can only research and propose — no execution until you approve", icon: "📋", accent: "amber" },
  {
    id: "auto",
    label: "Auto Mode",
    description: "Full autonomy with background safety checks. Blocks deploys, destructive ops, and unknown APIs by default",
    icon: "⚡",
    accent: "purple",
  },
  { id: "bypassPermissions", label: "Bypass Permissions", description: "No checks — only use in isolated/sandboxed environments", icon: "⚠️", accent: "red" },
] as const;

export const fleetPolicies = [
  {
    field: "policyRequirePreferredDevice",
    label: "Require preferred computer",
    hint: "New tasks without an explicit Run-on pin always target your preferred Mac (no free-claim to other machines).",
  },
  { field: "policyBlockCloudSandbox", label: "Block Cloud Sandbox", hint: "Disallow Run-on → Cloud. Work stays on your fleet or waits." },
  { field: "policyRequireApprovals", label: "Require plan approvals", hint: "Keeps Full access / never-ask off. Agents must pass plan review." },
  { field: "policyRequireApprovalForGitPush", label: "Approve git push / PRs", hint: "PR and deploy-style actions pause for human approve before shipping." },
  {
    field: "policyRequireApprovalForOutboundMessage",
    label: "Approve outbound messages",
    hint: "Slack/email/social sends and publish runs require approval first.",
  },
  {
    field: "policyRequireApprovalForSpend",
    label: "Approve significant spend",
    hint: "Expense / budget approvals required before high-cost agent runs continue.",
  },
  {
    field: "policyRequireCompanyDomain",
    label: "Company-domain invites only (SSO-lite)",
    hint: "Team invites must use allowed company domains (Admin → Org settings). Pairs with Google Workspace login — not full SAML.",
  },
] as const;

export type PolicyField = (typeof fleetPolicies)[number]["field"];

export const autoModeSafetyRules = [
  { field: "autoModeBlockDeploys", label: "Block production deploys" },
  { field: "autoModeBlockDestructive", label: "Block destructive ops (force push, mass delete)" },
  { field: "autoModeBlockExternalAPIs", label: "Block unknown external API calls" },
] as const;

export interface EngineOption {
  id: string;
  label: string;
  description: string;
  icon: string;
}

export const parallelEngineOptions: readonly EngineOption[] = [
  { id: "cli", label: "Claude Code", description: "Claude Code CLI (claude)", icon: "🟣" },
  { id: "codex", label: "Codex", description: "OpenAI Codex CLI (codex)", icon: "🟢" },
  { id: "gemini", label: "Gemini", description: "Google Gemini CLI (gemini)", icon: "🔵" },
  { id: "grok", label: "Grok", description: "xAI Grok Build CLI (grok)", icon: "⚡" },
  { id: "kimi", label: "Kimi Code", description: "Moonshot Kimi Code CLI (kimi)", icon: "🌙" },
];

export const tokenMaxBackendOptions: readonly EngineOption[] = [
  { id: "cli", label: "Claude Code", description: "Anthropic Claude Code CLI", icon: "🟣" },
  { id: "codex", label: "Codex", description: "OpenAI Codex CLI", icon: "🟢" },
  { id: "gemini", label: "Gemini", description: "Google Gemini CLI", icon: "🔵" },
  { id: "grok", label: "Grok", description: "xAI Grok Build CLI", icon: "⚡" },
  { id: "kimi", label: "Kimi Code", description: "Moonshot Kimi Code CLI", icon: "🌙" },
  { id: "superagent", label: "Duvoviride", description: "The Hermes agent that Duvoviride runs", icon: "✦" },
];

export const codexBranchStrategies = [
  { value: "per-task", label: "Per Task" },
  { value: "per-agent", label: "Per Agent" },
  { value: "shared", label: "Shared Branch" },
] as const;

export const superpowersSkills = [
  ["💡", "Brainstorming"],
  ["🧪", "Test-Driven Development"],
  ["🔍", "Systematic Debugging"],
  ["📋", "Writing Plans"],
  ["🤖", "Subagent Development"],
  ["✨", "Code Quality"],
] as const;

export const gstackSkills = [
  ["🏢", "Office Hours"],
  ["👔", "CEO Review"],
  ["⚙️", "Eng Review"],
  ["🔍", "Code Review"],
  ["🔎", "Investigation"],
  ["🧪", "QA Testing"],
  ["🛡️", "Security (CSO)"],
  ["🚀", "Ship"],
  ["📦", "Deploy"],
  ["🐤", "Canary"],
  ["🌐", "Browse"],
  ["📝", "Retrospective"],
] as const;

export const executionModes = {
  cloud_api: { tone: "green", label: "Cloud API Active", hint: "Tasks execute via Anthropic/OpenAI cloud API." },
  local_executor: { tone: "blue", label: "Local Executor Connected", hint: "Tasks execute via local Claude Code CLI." },
  remote_executor: { tone: "purple", label: "Remote Executor Connected", hint: "Tasks execute via the remote executor hosted on Fly.io." },
  none: { tone: "amber", label: "No Execution Backend", hint: "Add an API key above, or start the local executor (npm run executor)." },
} as const;

export const deviceBackendOptions = [
  { value: "", label: "Org default" },
  { value: "claude-code", label: "Claude Code" },
  { value: "codex", label: "Codex" },
  { value: "grok", label: "Grok CLI" },
  { value: "kimi", label: "Kimi Code" },
  { value: "gemini", label: "Gemini" },
  { value: "opencode", label: "OpenCode" },
  { value: "cloud-api", label: "Cloud API" },
] as const;
