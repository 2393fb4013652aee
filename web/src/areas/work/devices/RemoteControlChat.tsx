import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { api, type ChatFeedMessage, type Task, runCall, useAction, useMutation, useQuery } from "../../../frame/backend";
import { Button, ProgressBar, PulseDot, relativeAge, StatusDot, TextField, WindowedLog } from "../../../frame/design";
import { MarkdownOutput } from "../../../frame/design/markdown";
import {
  activeJobs,
  agentsOnline,
  answerTaskRow,
  channelCard,
  conversation,
  crawlProgress,
  FEED_LIMIT,
  recentJobs,
  remoteQuickCommands,
  ROUTER_AGENT_ID,
  statusText,
  WEB_SENDER,
  type ChannelCard,
} from "./chatModel";
import "./remoteChat.css";

// A message's height until it is measured, and the space between two (the log's column gap).
const MESSAGE_ESTIMATE = 64;
const MESSAGE_GAP = 10;

/** The command bar: natural-language commands to the router, its answers as a conversation, and the swarm at a glance. */
export function RemoteControlChat() {
  const feed = useQuery(api.notifications.getChatFeed, { limit: FEED_LIMIT }) ?? [];
  const channels = useQuery(api.notificationChannels.list, {}) ?? [];
  const sources = useQuery(api.knowledgeSources.list, {}) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  const tasks = useQuery(api.tasks.list, {}) ?? [];
  const approvals = useQuery(api.approvals.listPending, {}) ?? [];
  const sendCommand = useAction(api.actions.chatCommand.sendFromWeb);
  const updateStatus = useMutation(api.tasks.updateStatus);
  const [input, setInput] = useState("");
  const [processing, setProcessing] = useState(false);
  const inputRef = useRef<HTMLInputElement>(null);
  const messages = conversation(feed);

  useEffect(() => inputRef.current?.focus(), []);

  const send = async (given?: string) => {
    const text = (given ?? input).trim();
    if (text === "" || processing) return;
    setInput("");
    setProcessing(true);
    await runCall(() => sendCommand({ text }), { fallback: "Failed to send command" });
    setProcessing(false);
  };

  const move = (taskId: string, status: string) =>
    void runCall(() => updateStatus({ id: taskId, status, agentId: ROUTER_AGENT_ID }), { fallback: "Failed to update task status" });

  const onKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter" && !e.shiftKey) {
      e.preventDefault();
      void send();
    }
  };

  const online = agentsOnline(agents);
  const active = activeJobs(sources);
  const recent = recentJobs(sources);

  return (
    <div data-testid="remote-control-chat" className="rc-root">
      <div className="rc-box rc-main">
        <div className="rc-head">
          <span aria-hidden="true">📡</span>
          <div>
            <div className="rc-bold">Remote Control</div>
            <div className="rc-small rc-muted">Control your swarm with natural language</div>
          </div>
        </div>
        <div className="dv-buttons">
          {remoteQuickCommands.map((q) => (
            <Button key={q.label} emphasis="soft" kind="quiet" disabled={processing} onClick={() => void send(q.text)}>
              {q.label}
            </Button>
          ))}
        </div>
        <div role="log" aria-label="Conversation" className="rc-log">
          {messages.length === 0 && !processing && (
            <div className="rc-empty">
              <div>No commands yet</div>
              <div>Type a command below or use a quick action above</div>
            </div>
          )}
          {messages.length > 0 && (
            <WindowedLog
              count={messages.length}
              rowKey={(i) => messages[i]!._id}
              estimateHeight={MESSAGE_ESTIMATE}
              gap={MESSAGE_GAP}
              renderMessage={(i) => <FeedBubble message={messages[i]!} tasks={tasks} onMove={move} />}
            />
          )}
          {processing && (
            <div data-testid="processing" className="rc-processing">
              Processing...
              {[0, 150, 300].map((delay) => (
                <span key={delay} className="remote-chat-dot" style={{ animationDelay: `${delay}ms` }} />
              ))}
            </div>
          )}
        </div>
        <div className="rc-input-row">
          <TextField
            ref={inputRef}
            label="Command"
            hideLabel
            fieldClassName="rc-command"
            value={input}
            disabled={processing}
            placeholder={processing ? "Processing..." : 'Ask anything... "what tasks are running?"'}
            onChange={(e) => setInput(e.target.value)}
            onKeyDown={onKey}
          />
          <Button emphasis="soft" kind="primary" disabled={input.trim() === "" || processing} onClick={() => void send()}>
            Send
          </Button>
        </div>
        <div className="rc-tiny rc-muted">Try: "create a task to fix the login bug" · "crawl https://docs.example.com" · "cancel the SEO audit task"</div>
      </div>
      <aside aria-label="Swarm" className="rc-side">
        <div className="rc-box">
          <SideTitle>Channels</SideTitle>
          <ChannelRow name="Telegram" card={channelCard(channels, "telegram")} />
          <ChannelRow name="Slack" card={channelCard(channels, "slack")} />
          <ChannelRow name="Web" card={{ connected: true, errors: 0 }} active />
        </div>
        <div className="rc-box">
          <SideTitle>
            Agents <span>{online} online</span>
          </SideTitle>
          {agents.length === 0 ? (
            <div className="rc-small rc-muted">No agents configured</div>
          ) : (
            agents.slice(0, 8).map((a) => (
              <div key={a._id} className="rc-line">
                {a.status === "busy" ? <PulseDot tone="yellow" /> : <StatusDot tone={a.status === "online" ? "green" : "ink-muted"} />}
                <span className="rc-grow">{a.name}</span>
                <span className="rc-muted">{a.status}</span>
              </div>
            ))
          )}
        </div>
        <div className="rc-box">
          <SideTitle>Active Jobs</SideTitle>
          {active.length === 0 ? (
            <div className="rc-small rc-muted">No active jobs</div>
          ) : (
            active.map((s) => {
              const progress = crawlProgress(s);
              return (
                <div key={s._id} data-testid="crawl-job" className="rc-job">
                  <div className="rc-line">
                    <PulseDot tone="sky" />
                    <span className="rc-grow">{s.name}</span>
                    <span className="rc-muted">{s.status === "crawling" ? "Crawling..." : "Pending"}</span>
                  </div>
                  <div className="rc-muted">{s.pagesIndexed ?? 0} pages indexed</div>
                  {progress !== null && (
                    <div>
                      <ProgressBar label={`${s.name} progress`} value={progress / 100} tone="sky" h={4} />
                    </div>
                  )}
                </div>
              );
            })
          )}
          {recent.length > 0 && (
            <>
              <div className="rc-recent">Recent</div>
              {recent.map((s) => (
                <div key={s._id} className="rc-line rc-start">
                  <span className="rc-result" data-ok={s.status === "completed"}>
                    {s.status === "completed" ? "OK" : "ERR"}
                  </span>
                  <span className="rc-grow">{s.name}</span>
                  <span className="rc-muted">{s.pagesIndexed ?? 0}p</span>
                </div>
              ))}
            </>
          )}
        </div>
        <div className="rc-box">
          <SideTitle>Quick Stats</SideTitle>
          <div className="rc-stat">
            <span>Agents Online</span>
            <strong>
              {online}/{agents.length}
            </strong>
          </div>
          <div className="rc-stat">
            <span>Pending Approvals</span>
            <strong data-testid="pending-approvals-stat" className="rc-alert" data-alert={approvals.length > 0}>
              {approvals.length}
            </strong>
          </div>
        </div>
      </aside>
    </div>
  );
}

function SideTitle({ children }: { children: ReactNode }) {
  return <div className="rc-side-title">{children}</div>;
}

function ChannelRow({ name, card, active = false }: { name: string; card: ChannelCard; active?: boolean }) {
  return (
    <div data-testid={`channel-${name.toLowerCase()}`} className="rc-channel">
      <div className="rc-line">
        <StatusDot tone={card.connected ? "green" : "ink-muted"} />
        <span className="rc-channel-name">{name}</span>
        <span className="rc-muted">{active ? "Active" : card.connected ? "Connected" : "Disconnected"}</span>
      </div>
      {card.connected && card.lastDeliveredAt !== undefined && <div className="rc-muted">Last: {relativeAge(card.lastDeliveredAt, { addSuffix: true })}</div>}
      {card.errors > 0 && (
        <div className="rc-errors">
          {card.errors} delivery error{card.errors === 1 ? "" : "s"}
        </div>
      )}
    </div>
  );
}

function FeedBubble({ message, tasks, onMove }: { message: ChatFeedMessage; tasks: readonly Task[]; onMove: (taskId: string, status: string) => void }) {
  const when = relativeAge(message.timestamp, { addSuffix: true });
  if (message.fromAgentId === WEB_SENDER) {
    return (
      <div data-testid="chat-command" className="rc-command-bubble">
        <div>{message.content}</div>
        <div className="rc-tiny rc-muted">via web · {when}</div>
      </div>
    );
  }
  const row = answerTaskRow(message.taskId, tasks);
  return (
    <div data-testid="chat-answer" className="rc-answer">
      <div className="rc-answer-body">
        <div className="rc-answer-from">
          <span aria-hidden="true">🤖</span> Druvo
        </div>
        <MarkdownOutput content={message.content} />
        {row && (
          <div data-testid="answer-task" className="rc-answer-task">
            <span className="rc-answer-status">{statusText(row.status)}</span>
            {row.transitions.map((b) => (
              <Button key={b.to + b.label} emphasis="soft" kind="quiet" onClick={() => onMove(row.taskId, b.to)}>
                {b.label}
              </Button>
            ))}
          </div>
        )}
      </div>
      <div className="rc-tiny rc-muted">{when}</div>
    </div>
  );
}
