import { memo } from "react";
import { WindowedLog } from "../../../frame/design";
import { AssistantAvatar } from "./AssistantAvatar";
import { ChatMessageView } from "./ChatMessageView";
import type { ChatMessage } from "./model";
import { TypingDots } from "./TypingDots";

// A message's height until it is measured, and the space between two (the thread's column gap).
const MESSAGE_ESTIMATE = 96;
const MESSAGE_GAP = 16;

/**
 * The thread and, while an answer is on its way, the typing dots; only the
 * messages in and near the view are drawn, and the thread follows its end as
 * messages arrive while the reader is there. Drawn again only when the
 * thread or the pending flag changes, never for a keystroke in the composer.
 */
export const MessageList = memo(function MessageList({ messages, pending }: { messages: ChatMessage[]; pending: boolean }) {
  return (
    <div className="chat-messages">
      {messages.length > 0 && (
        <WindowedLog
          count={messages.length}
          // A thread only grows at its end: a message keeps its place.
          rowKey={rowKey}
          estimateHeight={MESSAGE_ESTIMATE}
          gap={MESSAGE_GAP}
          renderMessage={(i) => <ChatMessageView message={messages[i]!} />}
        />
      )}
      {pending && (
        <div className="chat-row chat-row-assistant">
          <AssistantAvatar />
          <TypingDots />
        </div>
      )}
    </div>
  );
});

const rowKey = (i: number) => i;
