// The nested "actions/*" modules, one line each, sorted by wire name.
export * from "./agentChat";
export * from "./brandCrawl";
export * from "./chatCommand";
export * from "./computeTriageStats";
export * from "./connectorSync";
export * from "./crawlKnowledge";
export * from "./googleDocs";
export * from "./notifyChannels";
export * from "./ragChat";
export * from "./supportAI";
export * from "./runScheduledReports";
export * from "./sendInviteEmail";
export * from "./syncEmail";
export * from "./testConnections";
export * from "./unifiedSearch";
