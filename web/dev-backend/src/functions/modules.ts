// Every wire module the local back end answers, one line each, sorted by wire
// name; each module file names its wire module and brings its seed.
export { syncEmail } from "./actions/syncEmail";
export { activities } from "./activities";
export { agentProposals } from "./agentProposals";
export { agents } from "./agents";
export { approvals } from "./approvals";
export { auth } from "./auth";
export { conversations } from "./conversations";
export { costs } from "./costs";
export { devices } from "./devices";
export { frames } from "./frames";
export { integrations } from "./integrations";
export { notificationChannels } from "./notificationChannels";
export { notifications } from "./notifications";
export { projects } from "./projects";
export { settings } from "./settings";
export { syncActions } from "./syncActions";
export { tasks } from "./tasks";
export { users } from "./users";
