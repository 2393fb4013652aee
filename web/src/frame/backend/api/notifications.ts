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
};
