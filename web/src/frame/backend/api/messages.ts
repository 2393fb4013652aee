import type { Id } from "./records";
import { mutation, query } from "./reference";

export type MessageSendArgs = { taskId: Id; fromAgentId: string; content: string; mentions?: string[]; isSystemMessage?: boolean };

export const messages = {
  send: mutation<MessageSendArgs, unknown>("messages:send"),
  // The task chat and the drawer's output card.
  listByTask: query<{ taskId: Id }, TaskMessage[]>("messages:listByTask"),
};

/** One message of a task's chat; lists come oldest first. */
export interface TaskMessage {
  _id: Id;
  taskId: Id;
  /** "human", "system" or the writing agent's id. */
  fromAgentId: string;
  content: string;
  isSystemMessage?: boolean;
  timestamp: number;
  mentions?: string[];
}
