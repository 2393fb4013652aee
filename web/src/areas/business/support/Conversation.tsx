import { useLayoutEffect, useRef } from "react";
import type { SupportTicket } from "../../../frame/backend";
import { senderLine, ticketAge } from "./queueModel";

/**
 * The ticket's messages top to bottom, scrolled to the end whenever the
 * record changes. Message text comes from customers and mail: it is shown
 * as plain text with its line breaks, never read as markup.
 */
export function Conversation({ ticket, now }: { ticket: SupportTicket; now: number }) {
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const el = box.current;
    if (el) el.scrollTop = el.scrollHeight;
  }, [ticket]);
  const messages = ticket.messages ?? [];
  return (
    <div className="sq-conversation" ref={box} data-testid="conversation">
      {messages.map((m, i) => {
        const sender = senderLine(m);
        const side = m.sender === "customer" || m.sender === "system" ? m.sender : "agent";
        return (
          <div key={m.id ?? i} className="sq-message" data-sender={side} data-testid="ticket-message">
            {sender !== null && <div className="sq-sender">{sender}</div>}
            <div className="sq-message-text">{m.content}</div>
            <div className="sq-muted sq-age">{ticketAge(m.timestamp, now)}</div>
          </div>
        );
      })}
    </div>
  );
}
