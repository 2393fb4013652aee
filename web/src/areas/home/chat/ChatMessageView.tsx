import { memo } from "react";
import { MarkdownOutput } from "../../../frame/design/markdown";
import { AssistantAvatar } from "./AssistantAvatar";
import { ChatActionCard } from "./ChatActionCard";
import type { ChatMessage } from "./model";
import { SourceChip } from "./SourceChip";

/** A question on the right, or an answer beside the avatar with its action card and source chips. */
export const ChatMessageView = memo(function ChatMessageView({ message }: { message: ChatMessage }) {
  if (message.role === "user") {
    return (
      <div className="chat-row chat-row-user" data-testid="chat-message" data-role="user">
        <div className="chat-bubble">{message.content}</div>
      </div>
    );
  }
  return (
    <div className="chat-row chat-row-assistant" data-testid="chat-message" data-role="assistant">
      <AssistantAvatar />
      <div className="chat-answer">
        <MarkdownOutput content={message.content} />
        {message.action && <ChatActionCard action={message.action} />}
        {message.sources && message.sources.length > 0 && (
          <div className="chat-chips">
            {message.sources.map((s, i) => (
              <SourceChip key={i} source={s} />
            ))}
          </div>
        )}
      </div>
    </div>
  );
});
