import type { Id } from "./records";
import { mutation } from "./reference";

export type MessageSendArgs = { taskId: Id; fromAgentId: string; content: string; mentions?: string[]; isSystemMessage?: boolean };

export const messages = {
  send: mutation<MessageSendArgs, unknown>("messages:send"),
};
