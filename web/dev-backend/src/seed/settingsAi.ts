import { minute, type SeedContext } from "./context";

/** The default retry ladder with its stored model, as the service writes it. */
const seededLevels = [
  { depth: 1, name: "Quick Fix", model: "claude-sonnet-5", maxTurns: 40, strategy: "Direct fix — just do what the report says", enabled: true },
  {
    depth: 2,
    name: "Deep Analysis",
    model: "claude-sonnet-5",
    maxTurns: 50,
    strategy: "Read previous reports, analyze WHY it failed, find root cause",
    enabled: true,
  },
  {
    depth: 3,
    name: "Root Cause + Refactor",
    model: "claude-opus-4-7",
    maxTurns: 60,
    strategy: "Rewrite the affected module from scratch instead of patching",
    enabled: true,
  },
  {
    depth: 4,
    name: "Architect-Assisted",
    model: "claude-opus-4-7",
    maxTurns: 70,
    strategy: "Question the design itself — maybe the architecture can't support this",
    enabled: true,
  },
  {
    depth: 5,
    name: "Last Resort - Full Rewrite",
    model: "claude-opus-4-7",
    maxTurns: 80,
    strategy: "Delete and rewrite from scratch using TDD, ignore all previous code",
    enabled: false,
  },
];

/**
 * Northwind's AI settings: Claude Code with a stored Minimax key and one
 * routing rule, GitHub with a token, a retry ladder whose upper rungs use an
 * older model. No Anthropic or OpenAI key, so the checklist's cloud badge is
 * grey until one is saved.
 */
export function seedSettingsAi({ db, organizationId, now }: SeedContext): void {
  db.insert("aiConfigs", {
    organizationId,
    provider: "claude-max",
    defaultModel: "claude-opus-4-8",
    modelRouting: [{ taskType: "log_review", provider: "minimax", model: "MiniMax-Text-01", enabled: true }],
    mcpServers: [{ id: "filesystem-mcp", name: "Filesystem", command: "npx", args: ["@modelcontextprotocol/server-filesystem"], enabled: true }],
    keys: { minimaxApiKey: "seeded-minimax-key" },
    updatedAt: now - 3 * 24 * 60 * minute,
  });
  db.insert("gitConfigs", {
    organizationId,
    provider: "github",
    defaultBranch: "main",
    autoCreatePR: true,
    autoPush: true,
    githubToken: "seeded-github-token",
  });
  db.insert("escalationConfigs", { organizationId, enabled: true, levels: seededLevels });
}
