import type { Id } from "./records";
import { mutation, query } from "./reference";

export interface NotificationRecord {
  _id: Id;
  content: string;
  read: boolean;
  timestamp: number;
  type?: string;
}

export const notifications = {
  getForAgent: query<{ agentId: string }, NotificationRecord[]>("notifications:getForAgent"),
  markRead: mutation<{ id: Id }, unknown>("notifications:markRead"),
  markAllRead: mutation<{ agentId: string }, unknown>("notifications:markAllRead"),
  // The remote-control chat
  getChatFeed: query<{ limit: number }, ChatFeedMessage[]>("notifications:getChatFeed"),
};

/** One message of the organisation's chat feed; "human-web" marks a command typed in the web chat. */
export interface ChatFeedMessage {
  _id: Id;
  fromAgentId: string;
  content: string;
  taskId?: Id;
  timestamp: number;
}
