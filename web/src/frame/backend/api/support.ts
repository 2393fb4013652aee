import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One message of a ticket's conversation. */
export interface TicketMessage {
  id: string;
  sender: "customer" | "agent" | "system" | string;
  senderName?: string;
  content: string;
  /** Milliseconds since the epoch. */
  timestamp: number;
  isAiGenerated?: boolean;
}

export interface SupportCustomer {
  name?: string;
  email?: string;
  company?: string;
}

/** A customer support ticket. */
export interface SupportTicket {
  _id: Id;
  subject: string;
  customer?: SupportCustomer;
  /** "email" for tickets taken from the mail inbox; any other value as it comes. */
  source?: string;
  status: string;
  priority?: string;
  sentiment?: string;
  messages?: TicketMessage[];
  suggestedReply?: string;
  /** "none" while not escalated; any other value: handed to a human. */
  escalation?: string;
  escalationReason?: string;
  /** "email:" followed by the message id of the customer's mail. */
  externalId?: string;
  linkedKnowledgeIds?: Id[];
  firstResponseAt?: number;
  createdAt?: number;
}

export interface SupportQueueStats {
  byStatus?: Record<string, number>;
  bySentiment?: Record<string, number>;
  escalatedCount?: number;
}

export const support = {
  listQueue: query<{ status?: string }, SupportTicket[]>("support:listQueue"),
  getQueueStats: query<NoArgs, SupportQueueStats | null>("support:getQueueStats"),
  getTicket: query<{ id: Id }, SupportTicket | null>("support:getTicket"),
  escalateToHuman: mutation<{ ticketId: Id; reason: string }, null>("support:escalateToHuman"),
  resolveTicket: mutation<{ ticketId: Id; resolution: string }, null>("support:resolveTicket"),
  closeTicket: mutation<{ ticketId: Id }, null>("support:closeTicket"),
  addReply: mutation<{ ticketId: Id; content: string; sender: "agent"; senderName: string }, null>("support:addReply"),
};
