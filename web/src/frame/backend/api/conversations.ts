import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One stored turn of a conversation: only who wrote it and what. */
export interface ConversationMessage {
  role: "user" | "assistant";
  content: string;
}

/** A row of the signed-in user's conversation list. */
export interface ConversationSummary {
  _id: Id;
  title: string;
  /** Milliseconds since the epoch; kept current on every save. */
  updatedAt: number;
}

export interface Conversation extends ConversationSummary {
  messages: ConversationMessage[];
}

export const conversations = {
  /** The user's own conversations, newest first. */
  list: query<NoArgs, ConversationSummary[]>("conversations:list"),
  get: query<{ id: Id }, Conversation | null>("conversations:get"),
  /** Without `id` a new conversation is made; either way its id comes back. */
  save: mutation<{ id?: Id; title: string; messages: ConversationMessage[] }, Id>("conversations:save"),
  remove: mutation<{ id: Id }, null>("conversations:remove"),
};
