import { action } from "../reference";

export interface RagChatTurn {
  role: "user" | "assistant";
  content: string;
}

/** A knowledge item or connected-service item an answer drew on. */
export interface RagChatSource {
  title?: string;
  /** The kind of knowledge item: "doc", "connector", … */
  type?: string;
  /** The connected service the item came from: "gdrive", "notion", … */
  connectorSource?: string;
  sourceUrl?: string;
}

/** What the service did for an answer: "create_task", "create_brief", "schedule_automation" or another. */
export interface RagChatAction {
  type: string;
  result: string;
  /** The created brief, on "create_brief". */
  frameId?: string;
}

export interface RagChatAnswer {
  answer?: string;
  sources?: RagChatSource[];
  action?: RagChatAction;
}

export const ragChat = {
  ask: action<{ message: string; history: RagChatTurn[]; targetDeviceId?: string }, RagChatAnswer>("actions/ragChat:ask"),
};
