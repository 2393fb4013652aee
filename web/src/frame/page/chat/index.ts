// The agent chat of a task or a workroom.
export { AgentChat, type AgentChatHandle } from "./AgentChat";
export type { WorkroomContext } from "./agentChatModel";
