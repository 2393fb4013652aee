// The open thread mirrored in the tab's session storage, so that leaving the
// page and coming back restores it.
import { CHAT_ACTIVE_KEY, CHAT_MESSAGES_KEY, forgetChatThread } from "../../../frame/nav";
import { readKey, writeKey } from "./browserStorage";
import { readThread, type ChatMessage } from "./model";

export const readMirroredThread = (): ChatMessage[] => readThread(readKey("session", CHAT_MESSAGES_KEY));
export const mirrorThread = (messages: readonly ChatMessage[]) => writeKey("session", CHAT_MESSAGES_KEY, JSON.stringify(messages));
export const readMirroredActiveId = (): string | null => readKey("session", CHAT_ACTIVE_KEY) || null;
export const mirrorActiveId = (id: string | null) => writeKey("session", CHAT_ACTIVE_KEY, id);
/** New chat: both keys go. */
export const forgetMirror = forgetChatThread;
