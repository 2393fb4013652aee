// The nested "actions/*" modules, one line each, sorted by wire name.
export * from "./chatCommand";
export * from "./computeTriageStats";
export * from "./crawlKnowledge";
export * from "./notifyChannels";
export * from "./ragChat";
export * from "./syncEmail";
export * from "./testConnections";
export * from "./unifiedSearch";
