import { useState } from "react";
import type { TaskMessage } from "../../backend";
import { Button, relativeAge } from "../../design";
import { MarkdownOutput } from "../../design/markdown";
import { isPersonSender, subAgentNote, type AgentQuestion, type ChatMessageKind } from "./agentChatModel";

export interface ChatMessageRowProps {
  message: TaskMessage;
  kind: ChatMessageKind;
  /** The question the message asks; only the last agent message's is given. */
  question: AgentQuestion | null;
  actedOn: boolean;
  busy: boolean;
  now: number;
  onApprove: () => void;
  onChanges: () => void;
  onOption: (value: string, label: string) => void;
  /** Opens a workspace file named in an agent's message. */
  onFileClick?: (path: string) => void;
}

/** One message of the chat: a sub-agent row, a note, a person's message or an agent's with its card. */
export function ChatMessageRow({ message: m, kind, question, actedOn, busy, now, onApprove, onChanges, onOption, onFileClick }: ChatMessageRowProps) {
  const sub = subAgentNote(m);
  if (sub) return <SubAgentRow description={sub.description} details={sub.details} />;
  if (m.isSystemMessage) {
    return (
      <div className="druvo-chat-note" data-testid="chat-note">
        {m.content}
      </div>
    );
  }
  const age = <div className="druvo-chat-age">{relativeAge(Math.min(m.timestamp, now), { addSuffix: true })}</div>;
  if (isPersonSender(m.fromAgentId)) {
    return (
      <div className="druvo-chat-person" data-testid="chat-person">
        <div className="druvo-chat-head">you</div>
        <div className="druvo-chat-plain">{m.content}</div>
        {age}
      </div>
    );
  }
  return (
    <div className="druvo-chat-agent" data-testid="chat-agent">
      <div className="druvo-chat-head">
        <span className="druvo-chat-avatar" title={`@${m.fromAgentId}`} aria-hidden="true">
          🤖
        </span>
        @{m.fromAgentId} <span className="druvo-chat-soft">agent</span>
      </div>
      {question ? (
        <div className="druvo-chat-card" data-testid="chat-question">
          <div className="druvo-chat-label">Agent is asking</div>
          <p>{question.question}</p>
          {question.options.map((o) => (
            <Button key={`${o.value}-${o.label}`} className="druvo-chat-option" disabled={busy} onClick={() => onOption(o.value, o.label)}>
              <strong>{o.value}</strong> {o.label}
            </Button>
          ))}
          {question.allowsOther && <div className="druvo-chat-soft">Or type your own answer below ↓</div>}
        </div>
      ) : kind ? (
        <div className="druvo-chat-card" data-testid={`chat-${kind}`}>
          <MarkdownOutput content={m.content} onFileClick={onFileClick} />
          {actedOn ? (
            <div className="druvo-chat-mark">{kind === "plan" ? "Plan approved" : "Continuing..."}</div>
          ) : (
            <div className="druvo-chat-actions">
              <Button className="druvo-chat-primary" disabled={busy} onClick={onApprove}>
                {kind === "plan" ? "Approve & Execute" : "Continue"}
              </Button>
              <Button className="druvo-chat-button" onClick={onChanges}>
                {kind === "plan" ? "Keep Planning" : "Request Changes"}
              </Button>
            </div>
          )}
        </div>
      ) : (
        <MarkdownOutput content={m.content} onFileClick={onFileClick} />
      )}
      {age}
    </div>
  );
}

function SubAgentRow({ description, details }: { description: string; details: string }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="druvo-chat-sub" data-testid="chat-subagent">
      <Button className="druvo-chat-sub-button" aria-expanded={open} disabled={details === ""} onClick={() => setOpen(!open)}>
        <span aria-hidden="true">🔮</span> Sub-agent <span className="druvo-chat-soft">{description || "(no description)"}</span>
      </Button>
      {open && <div className="druvo-chat-soft">{details}</div>}
    </div>
  );
}
