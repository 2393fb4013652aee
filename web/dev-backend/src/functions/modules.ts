// Every wire module the local back end answers, one line each, sorted by wire
// name; each module file names its wire module and brings its seed.
export { actionsComputeTriageStats } from "./actions/computeTriageStats";
export { crawlKnowledge } from "./actions/crawlKnowledge";
export { ragChat } from "./actions/ragChat";
export { actionsTestConnections } from "./actions/testConnections";
export { unifiedSearch } from "./actions/unifiedSearch";
export { activities } from "./activities";
export { agentProposals } from "./agentProposals";
export { agents } from "./agents";
export { approvals } from "./approvals";
export { auth } from "./auth";
export { competitors } from "./competitors";
export { conversations } from "./conversations";
export { costs } from "./costs";
export { devices } from "./devices";
export { frames } from "./frames";
export { knowledge } from "./knowledge";
export { knowledgeSources } from "./knowledgeSources";
export { notifications } from "./notifications";
export { projects } from "./projects";
export { settings } from "./settings";
export { skills } from "./skills";
export { tasks } from "./tasks";
export { triage } from "./triage";
export { users } from "./users";
