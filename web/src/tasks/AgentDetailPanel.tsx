// The shell mounts the agent panel from here.
export { AgentDetailPanel } from "../areas/tasks/agents/AgentDetailPanel";
