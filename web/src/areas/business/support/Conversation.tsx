import type { SupportTicket } from "../../../frame/backend";
import { WindowedLog } from "../../../frame/design";
import { senderLine, ticketAge } from "./queueModel";

// A message's height until it is measured, and the space between two (the conversation's column gap).
const MESSAGE_ESTIMATE = 64;
const MESSAGE_GAP = 8;

/**
 * The ticket's messages top to bottom, opened at the end and following it
 * while the reader is there; only the messages in and near the view are
 * drawn. Message text comes from customers and mail: it is shown as plain
 * text with its line breaks, never read as markup.
 */
export function Conversation({ ticket, now }: { ticket: SupportTicket; now: number }) {
  const messages = ticket.messages ?? [];
  return (
    <div className="support-conversation" data-testid="conversation">
      {messages.length > 0 && (
        <WindowedLog
          // Another ticket's conversation opens at its own end.
          key={ticket._id}
          count={messages.length}
          rowKey={(i) => messages[i]!.id ?? i}
          estimateHeight={MESSAGE_ESTIMATE}
          gap={MESSAGE_GAP}
          renderMessage={(i) => {
            const m = messages[i]!;
            const sender = senderLine(m);
            const side = m.sender === "customer" || m.sender === "system" ? m.sender : "agent";
            return (
              <div className="support-message" data-sender={side} data-testid="ticket-message">
                {sender !== null && <div className="support-sender">{sender}</div>}
                <div className="support-message-text">{m.content}</div>
                <div className="support-muted support-age">{ticketAge(m.timestamp, now)}</div>
              </div>
            );
          }}
        />
      )}
    </div>
  );
}
