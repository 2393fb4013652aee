import { forwardRef, useId, useImperativeHandle, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { api, type TaskMessage, skip, useAction, useMutation, useQuery, runCall } from "../../backend";
import { Button, TextArea, WindowedLog, askToConfirm, rovingIndex } from "../../design";
import { MarkdownOutput } from "../../design/markdown";
import {
  applyMention,
  canStopContinuous,
  CHANGE_PLACEHOLDER,
  CHAT_NOTES,
  classifyChatMessage,
  inputPlaceholder,
  lastAgentMessageIndex,
  mentionCandidates,
  mentionQuery,
  mentionsOf,
  parseAgentQuestion,
  relaunchNote,
  resolveSlashCommand,
  roomQuickActions,
  roundText,
  streamView,
  withAgentChip,
  isPersonSender,
  type AgentQuestion,
  type WorkroomContext,
} from "./agentChatModel";
import { ChatMessageRow } from "./ChatMessageRow";
import { useTaskStream } from "./useTaskStream";
import "./agentChat.css";

export interface AgentChatProps {
  taskId: string;
  refinementMode?: boolean;
  interactiveMode?: boolean;
  taskType?: string;
  taskStatus?: string;
  autoIterateMax?: number;
  autoIterateCount?: number;
  continuousModeCancelled?: boolean;
  /** Room mode, with the context strip and agent chips. */
  workroomContext?: WorkroomContext;
  /** Room mode. */
  central?: boolean;
  /** Opens a workspace file named in an agent's message or in the live stream. */
  onFileClick?: (path: string) => void;
}

/** What a host may do with the chat's message input. */
export interface AgentChatHandle {
  focusInput(placeholder?: string): void;
}

const CHIPS = 4;
// A message's height until it is measured, and the space between two (the log's column gap).
const MESSAGE_ESTIMATE = 72;
const MESSAGE_GAP = 10;
const FAILED = "Something went wrong";
// The messages while they load, one for every render, so what is worked out from them is not worked out again.
const none: never[] = [];

/** Runs one of the chat's calls; a failure toasts the service's words. */
const attempt = (call: () => Promise<unknown>) => runCall(call, { fallback: FAILED });

/** The shared channel of one task: people and agents, plans, results and questions, slash commands; in a workroom its live output. */
export const AgentChat = forwardRef<AgentChatHandle, AgentChatProps>(function AgentChat(props, ref) {
  const {
    taskId,
    refinementMode = false,
    interactiveMode = false,
    taskType,
    taskStatus,
    autoIterateMax,
    autoIterateCount,
    continuousModeCancelled,
    workroomContext,
    central,
    onFileClick,
  } = props;
  const room = workroomContext !== undefined || central === true;
  const messages = useQuery(api.messages.listByTask, { taskId });
  const me = useQuery(api.users.me, {});
  const approvals = useQuery(api.approvals.listByTask, { taskId });
  const agents = useQuery(api.agents.list, room ? {} : skip);
  const send = useMutation(api.messages.send);
  const forceExecute = useMutation(api.tasks.forceExecute);
  const cancelContinuous = useMutation(api.tasks.cancelContinuous);
  const approve = useMutation(api.approvals.approve);
  const respond = useMutation(api.approvals.respond);
  const chatAnswer = useAction(api.actions.agentChat.respond);
  const stream = useTaskStream(taskId, room);

  const [text, setText] = useState("");
  const [busy, setBusy] = useState(false);
  const [actedOn, setActedOn] = useState<ReadonlySet<string>>(new Set());
  const [changeMark, setChangeMark] = useState<string | null>(null);
  const [picker, setPicker] = useState<string | null>(null);
  // The picker's option the arrow keys stand on, by agent id: it stays while typing keeps it listed.
  const [activeMention, setActiveMention] = useState<string | null>(null);
  const pickerId = useId();
  const [hostPlaceholder, setHostPlaceholder] = useState<string | null>(null);
  const inputRef = useRef<HTMLTextAreaElement>(null);

  useImperativeHandle(ref, () => ({
    focusInput(placeholder?: string) {
      if (placeholder !== undefined) setHostPlaceholder(placeholder);
      inputRef.current?.focus();
    },
  }));

  const list = messages ?? none;
  const pendingPlan = (approvals ?? []).find((a) => a.status === "pending" && a.type === "plan");
  const organizationId = me?.organization?._id;
  const now = Date.now();
  const view = room ? streamView(stream, list, { busy, taskStatus, now }) : busy ? ({ kind: "working" } as const) : ({ kind: "none" } as const);
  const lastAgent = lastAgentMessageIndex(list);
  const question: AgentQuestion | null = useMemo(() => {
    const m = list[lastAgent];
    return m && !isPersonSender(m.fromAgentId) ? parseAgentQuestion(m.content) : null;
  }, [list, lastAgent]);

  const candidates = picker !== null ? mentionCandidates(agents ?? [], picker) : [];
  const activeIndex = candidates.findIndex((a) => a.agentId === activeMention);
  const optionId = (i: number) => `${pickerId}-option-${i}`;

  const note = (content: string) => send({ taskId, fromAgentId: "system", content, isSystemMessage: true });

  const followUp = async (typed: string, mentions: string[]) => {
    if (changeMark !== null && pendingPlan) {
      setBusy(true);
      await attempt(async () => {
        await respond({ id: pendingPlan._id, status: "changes_requested", responseNote: typed });
        await note(CHAT_NOTES.changesRequested);
      });
      setChangeMark(null);
      setBusy(false);
      return;
    }
    if (room || refinementMode || interactiveMode) {
      setBusy(true);
      await attempt(async () => {
        const answer = await forceExecute({ taskId });
        const agent = typeof answer?.assignedTo === "string" ? answer.assignedTo : mentions[0];
        await note(relaunchNote(room, agent));
      });
      setBusy(false);
      return;
    }
    if (organizationId === undefined) return;
    setBusy(true);
    await attempt(async () => {
      const answer = await chatAnswer({ taskId, organizationId });
      // The service answers its own failure as a text.
      if (answer?.error) throw new Error(answer.error);
    });
    setBusy(false);
  };

  const submit = async (raw: string, fromInput: boolean) => {
    const typed = raw.trim();
    if (typed === "" || busy) return;
    if (fromInput) setText("");
    closePicker();
    const outcome = resolveSlashCommand(typed, workroomContext?.goal);
    if (outcome.kind === "note") {
      await attempt(() => note(outcome.text));
      return;
    }
    const mentions = mentionsOf(outcome.text);
    const sent = await attempt(() => send({ taskId, fromAgentId: "human", content: outcome.text, mentions: mentions.length > 0 ? mentions : undefined }));
    if (!sent.ok) {
      // Nothing typed is lost: the text goes back into the input.
      if (fromInput) setText((current) => (current === "" ? raw : current));
      return;
    }
    setHostPlaceholder(null);
    await followUp(outcome.text, mentions);
  };

  const approveMessage = async (id: string) => {
    setActedOn((s) => new Set(s).add(id));
    await attempt(async () => {
      if (pendingPlan) await approve({ id: pendingPlan._id, note: "Approved from chat" });
      else await forceExecute({ taskId });
      await note(CHAT_NOTES.approved);
    });
  };

  const askChanges = (id: string) => {
    setChangeMark(id);
    setText("");
    setHostPlaceholder(CHANGE_PLACEHOLDER);
    inputRef.current?.focus();
  };

  const pickOption = async (value: string, label: string) => {
    if (busy) return;
    setBusy(true);
    await attempt(async () => {
      await send({ taskId, fromAgentId: "human", content: `${value}) ${label}` });
      await forceExecute({ taskId });
      await note(CHAT_NOTES.choice);
    });
    setBusy(false);
  };

  const stop = async () => {
    if (!(await askToConfirm("Stop this continuous mission? It will halt before the next round."))) return;
    await attempt(() => cancelContinuous({ taskId }));
  };

  const closePicker = () => {
    setPicker(null);
    setActiveMention(null);
  };

  const onChange = (value: string, caret: number) => {
    setText(value);
    if (!room) return;
    const query = mentionQuery(value.slice(0, caret));
    if (query === null) closePicker();
    else setPicker(query);
  };

  const onKeyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if ((e.key === "ArrowDown" || e.key === "ArrowUp") && candidates.length > 0) {
      // The focus stays in the field; the arrows move the picker's active option, round at both ends.
      e.preventDefault();
      const next = rovingIndex(e.key, activeIndex, candidates.length, "vertical");
      if (next === null) return;
      setActiveMention(candidates[next]!.agentId);
      document.getElementById(optionId(next))?.scrollIntoView?.({ block: "nearest" });
      return;
    }
    if (e.key === "Escape" && picker !== null) {
      // Closes the picker only, not the drawer or dialog around the chat.
      e.stopPropagation();
      closePicker();
      return;
    }
    if (e.key === "Enter" && !e.shiftKey) {
      e.preventDefault();
      if (activeIndex >= 0) pickMention(candidates[activeIndex]!.agentId);
      else void submit(text, true);
    }
  };

  const pickMention = (agentId: string) => {
    const caret = inputRef.current?.selectionStart ?? text.length;
    setText(applyMention(text, caret, agentId).text);
    closePicker();
    requestAnimationFrame(() => inputRef.current?.focus());
  };

  const pressChip = (agentId: string) => {
    setText((current) => withAgentChip(current, agentId));
    inputRef.current?.focus();
  };

  const placeholder = busy ? inputPlaceholder({ busy, room, refinementMode }) : (hostPlaceholder ?? inputPlaceholder({ busy, room, refinementMode }));
  const rounds = roundText(taskType, autoIterateCount, autoIterateMax);
  const ctx = workroomContext;

  return (
    <div className="druvo-chat" data-testid="agent-chat">
      {taskType === "mission" && (
        <div className="druvo-chat-banner" data-testid="chat-mission-banner">
          <span aria-hidden="true">🎯</span> <strong>Mission mode</strong> <span className="druvo-chat-soft">plan → confirm → execute → iterate</span>
          <span className="druvo-chat-right">{rounds}</span>
        </div>
      )}
      {taskType === "continuous" && (
        <div className="druvo-chat-banner" data-testid="chat-continuous-banner">
          <span aria-hidden="true">🔁</span> <strong>Continuous mode</strong>{" "}
          <span className="druvo-chat-soft">{continuousModeCancelled ? "cancelled — awaiting review" : "plan → execute → iterate (up to 50 rounds)"}</span>
          <span className="druvo-chat-right">{rounds}</span>
          {canStopContinuous(taskType, continuousModeCancelled, taskStatus) && (
            <Button className="druvo-chat-button" title="Stop the continuous mission before the next round" onClick={() => void stop()}>
              🛑 Stop
            </Button>
          )}
        </div>
      )}
      {room && ctx && (
        <div className="druvo-chat-context" data-testid="chat-context">
          <strong>Context</strong>
          {ctx.goal && <span>goal: {ctx.goal}</span>}
          {ctx.projectName && <span>📁 {ctx.projectName}</span>}
          {ctx.projectPath && <span>{ctx.projectPath}</span>}
          {ctx.targetDeviceLabel && <span>→ {ctx.targetDeviceLabel}</span>}
        </div>
      )}
      {!room && interactiveMode && <div className="druvo-chat-banner">Interactive mode — agent asks questions and you can send feedback anytime</div>}
      {!room && refinementMode && !interactiveMode && (
        <div className="druvo-chat-banner">Refinement mode — messages will re-execute task with your feedback</div>
      )}

      <div className="druvo-chat-messages" role="log" aria-label="Task chat" tabIndex={0}>
        {messages !== undefined && list.length === 0 && (
          <div className="druvo-chat-empty">
            <strong>Start the conversation</strong>
            <p>Humans and agents share this channel. Type a message, @mention an agent, or approve a plan when it lands.</p>
          </div>
        )}
        {list.length > 0 && (
          <WindowedLog
            count={list.length}
            rowKey={(i) => list[i]!._id}
            estimateHeight={MESSAGE_ESTIMATE}
            gap={MESSAGE_GAP}
            renderMessage={(i) => {
              const m: TaskMessage = list[i]!;
              return (
                <ChatMessageRow
                  message={m}
                  kind={classifyChatMessage(list, i)}
                  question={i === lastAgent ? question : null}
                  actedOn={actedOn.has(m._id)}
                  busy={busy}
                  now={now}
                  onApprove={() => void approveMessage(m._id)}
                  onChanges={() => askChanges(m._id)}
                  onOption={(value, label) => void pickOption(value, label)}
                  onFileClick={onFileClick}
                />
              );
            }}
          />
        )}
        {view.kind === "stream" && (
          <div className="druvo-chat-agent" data-testid="chat-stream">
            <div className="druvo-chat-head">
              @{view.agentId} <span className="druvo-chat-writing">writing</span>
            </div>
            <MarkdownOutput content={view.text} onFileClick={onFileClick} />
          </div>
        )}
        {view.kind === "working" && (
          <div className="druvo-chat-working" data-testid="chat-working">
            Agent is working on your request…
            <span className="druvo-chat-dots" aria-hidden="true">
              <span />
              <span />
              <span />
            </span>
          </div>
        )}
      </div>

      {room && !busy && (
        <div className="druvo-chat-quick">
          {roomQuickActions.map((a) => (
            <Button key={a.id} className="druvo-chat-button" onClick={() => void submit(a.text, false)}>
              {a.label}
            </Button>
          ))}
          {ctx?.agentIds.slice(0, CHIPS).map((id) => (
            <Button key={id} className="druvo-chat-chip" onClick={() => pressChip(id)}>
              @{id}
            </Button>
          ))}
        </div>
      )}
      {candidates.length > 0 && (
        <ul id={pickerId} className="druvo-chat-picker" role="listbox" aria-label="Mention an agent">
          {candidates.map((a, i) => (
            // eslint-disable-next-line jsx-a11y/click-events-have-key-events -- the keyboard chooses from the field, which keeps the focus: the arrow keys and Enter there
            <li
              key={a.agentId}
              id={optionId(i)}
              role="option"
              aria-selected={i === activeIndex}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => pickMention(a.agentId)}
            >
              <strong>@{a.agentId}</strong> <span className="druvo-chat-soft">{a.name}</span>
            </li>
          ))}
        </ul>
      )}
      <div className="druvo-chat-input">
        <TextArea
          ref={inputRef}
          label="Message"
          hideLabel
          fieldClassName="druvo-chat-field"
          className="druvo-chat-textarea"
          data-testid="chat-input"
          rows={room ? 2 : 1}
          value={text}
          disabled={busy}
          placeholder={placeholder}
          onChange={(e) => onChange(e.target.value, e.target.selectionStart ?? e.target.value.length)}
          onKeyDown={onKeyDown}
          // The picker belongs to the field: it closes once the focus leaves
          // (an option's press keeps the focus in the field).
          onBlur={closePicker}
          aria-controls={candidates.length > 0 ? pickerId : undefined}
          aria-activedescendant={activeIndex >= 0 ? optionId(activeIndex) : undefined}
        />
        <Button className="druvo-chat-send" disabled={busy || text.trim() === ""} onClick={() => void submit(text, true)}>
          {!room && refinementMode ? "Refine" : "Send"}
        </Button>
      </div>
      {room && <p className="druvo-chat-hint">Chat is central — agents get room goal, recent messages, and @mentions automatically.</p>}
    </div>
  );
});
