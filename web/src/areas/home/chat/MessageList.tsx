import { memo, useEffect, useRef } from "react";
import { AssistantAvatar } from "./AssistantAvatar";
import { ChatMessageView } from "./ChatMessageView";
import type { ChatMessage } from "./model";
import { TypingDots } from "./TypingDots";

/**
 * The thread and, while an answer is on its way, the typing dots; it follows
 * its end as messages arrive. Drawn again only when the thread or the pending
 * flag changes, never for a keystroke in the composer.
 */
export const MessageList = memo(function MessageList({ messages, pending }: { messages: ChatMessage[]; pending: boolean }) {
  const endRef = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    endRef.current?.scrollIntoView?.({ behavior: "smooth", block: "end" });
  }, [messages.length, pending]);
  return (
    <div className="ask-messages">
      {messages.map((m, i) => (
        <ChatMessageView key={i} message={m} />
      ))}
      {pending && (
        <div className="ask-row ask-row-assistant">
          <AssistantAvatar />
          <TypingDots />
        </div>
      )}
      <div ref={endRef} />
    </div>
  );
});
