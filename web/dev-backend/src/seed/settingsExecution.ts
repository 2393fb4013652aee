import type { SeedContext } from "./context";

/**
 * Northwind's execution settings: the executor secret, the Codex
 * orchestrator in swarm mode, Token Max with a two-backend pool, and no
 * routing stored (a fresh organisation's Simple routing).
 */
export function seedSettingsExecution({ db, organizationId }: SeedContext): void {
  db.patch("organizations", organizationId, {
    executorSecret: "nw-exec-7f3a9c2e",
    agentPermissionMode: "default",
    useCodexOrchestrator: true,
    codexSwarmMode: "swarm",
    codexSwarmConfig: { maxConcurrentAgents: 4, branchStrategy: "per-agent", autoCreatePR: true },
    tokenMaxEnabled: true,
    tokenMaxBackends: ["cli", "codex"],
    tokenMaxCooldownMinutes: 90,
    autoModeTrustedRepos: ["northwind/storefront"],
  });
}

/** This period's usage, for the cloud sandbox panel. */
export function seedUsage({ db, organizationId }: SeedContext): void {
  db.insert("usagePeriods", {
    organizationId,
    period: "December 2026",
    taskCount: 1234,
    tokensIn: 1_234_567,
    tokensOut: 1_499,
    sandboxMinutes: 42,
    totalCostUSD: 3,
    inferenceCostUSD: 2.1,
    sandboxCostUSD: 0.9,
  });
}
