import { action } from "../reference";

export interface RagChatTurn {
  role: "user" | "assistant";
  content: string;
}

export interface RagChatAnswer {
  answer?: string;
}

export const ragChat = {
  ask: action<{ message: string; history: RagChatTurn[]; targetDeviceId?: string }, RagChatAnswer>("actions/ragChat:ask"),
};
