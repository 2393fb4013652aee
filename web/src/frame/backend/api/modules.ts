// Every back-end module this program calls, one line each, sorted by wire
// name. A line brings the module's references (`api.<module>.<fn>`) and its
// records; a nested module ("actions/agentChat") goes into its folder's list
// (`actions/modules.ts`, listed here as `export * as actions from "./actions/modules"`).
export * as actions from "./actions/modules";
export * from "./activities";
export * from "./agentLogs";
export * from "./agentProposals";
export * from "./agents";
export * from "./approvals";
export * from "./automations";
export * from "./budgets";
export * from "./competitors";
export * from "./conversations";
export * from "./costs";
export * from "./credits";
export * from "./deepIntegrations";
export * from "./devices";
export * from "./frames";
export * from "./integrations";
export * from "./knowledge";
export * from "./knowledgeSources";
export * from "./mcpServers";
export * from "./messages";
export * from "./mobileAuth";
export * from "./notificationChannels";
export * from "./notifications";
export * from "./parallelSwarm";
export * from "./projects";
export * from "./publishingAccounts";
export * from "./publishRuns";
export * from "./roi";
export * from "./scheduledReports";
export * from "./seed";
export * from "./settings";
export * from "./skills";
export * from "./support";
export * from "./supportRules";
export * from "./syncActions";
export * from "./tasks";
export * from "./teamTemplates";
export * from "./triage";
export * from "./usage";
export * from "./users";
