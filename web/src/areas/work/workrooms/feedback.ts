import { type MessageSendArgs, runCall } from "../../../frame/backend";
import { FEEDBACK_NOTE } from "./liveModel";

export interface FeedbackCalls {
  send(args: MessageSendArgs): Promise<unknown>;
  forceExecute(args: { taskId: string }): Promise<unknown>;
}

/** The live document's text back into the room: the person's message, the agents re-run, a note; the first failure stops it. */
export async function sendLiveEditAsFeedback(roomId: string | undefined, text: string, calls: FeedbackCalls): Promise<void> {
  const content = text.trim();
  if (!roomId || content === "") return;
  await runCall(
    async () => {
      await calls.send({ taskId: roomId, fromAgentId: "human", content });
      await calls.forceExecute({ taskId: roomId });
      await calls.send({ taskId: roomId, fromAgentId: "system", content: FEEDBACK_NOTE, isSystemMessage: true });
    },
    { fallback: "Failed to send live edit", success: "Live edit sent to agents" },
  );
}
