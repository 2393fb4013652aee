// Handing a starter prompt to the Ask-AI chat: the chat takes it into its
// composer when it mounts (frame/nav's hand-over keys).
import { handOverPrompt, navigateTo } from "../../../frame/nav";

export const STARTER_PROMPT = "Create a dashboard about ";

/** Leaves the starter prompt for the chat and switches to it. */
export function generateWithAi(win: Window = window): void {
  handOverPrompt(STARTER_PROMPT);
  navigateTo("chat", "", win);
}
