import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { api, type ChatFeedMessage, type Task } from "../../../frame/backend/api";
import { useAction, useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette, MarkdownOutput, ProgressBar, PulseDot, relativeAge, StatusDot, useThemeTokens } from "../../../frame/design";
import { Button } from "../projects/ui";
import { activeJobs, agentsOnline, answerTaskRow, channelCard, conversation, crawlProgress, FEED_LIMIT, recentJobs, remoteQuickCommands, ROUTER_AGENT_ID, statusText, WEB_SENDER, type ChannelCard } from "./chatModel";
import "./remoteChat.css";

/** The command bar: natural-language commands to the router, its answers as a conversation, and the swarm at a glance. */
export function RemoteControlChat() {
  const t = useThemeTokens();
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
  const endRef = useRef<HTMLDivElement>(null);
  const messages = conversation(feed);

  useEffect(() => inputRef.current?.focus(), []);
  useEffect(() => {
    endRef.current?.scrollIntoView?.({ behavior: "smooth", block: "end" });
  }, [messages.length]);

  const send = async (given?: string) => {
    const text = (given ?? input).trim();
    if (text === "" || processing) return;
    setInput("");
    setProcessing(true);
    try {
      await sendCommand({ text });
    } catch (e) {
      console.error("Failed to send command:", e);
    } finally {
      setProcessing(false);
    }
  };

  const move = async (taskId: string, status: string) => {
    try {
      await updateStatus({ id: taskId, status, agentId: ROUTER_AGENT_ID });
    } catch (e) {
      console.error("Failed to update task status:", e);
    }
  };

  const onKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter" && !e.shiftKey) {
      e.preventDefault();
      void send();
    }
  };

  const online = agentsOnline(agents);
  const active = activeJobs(sources);
  const recent = recentJobs(sources);
  const box = { border: `1px solid ${t.line}`, borderRadius: 10, padding: "10px 12px", background: t.bg } as const;

  return (
    <div data-testid="remote-control-chat" style={{ display: "flex", gap: 12, flexWrap: "wrap", alignItems: "stretch" }}>
      <div style={{ ...box, flex: "3 1 420px", minWidth: 0, display: "flex", flexDirection: "column", gap: 8 }}>
        <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
          <span aria-hidden="true">📡</span>
          <div>
            <div style={{ fontWeight: 700 }}>Remote Control</div>
            <div style={{ fontSize: 12, color: t.fgMuted }}>Control your swarm with natural language</div>
          </div>
        </div>
        <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
          {remoteQuickCommands.map((q) => (
            <Button key={q.label} kind="quiet" disabled={processing} onClick={() => void send(q.text)}>
              {q.label}
            </Button>
          ))}
        </div>
        <div role="log" aria-label="Conversation" style={{ height: 320, overflowY: "auto", display: "flex", flexDirection: "column", gap: 10, padding: 4 }}>
          {messages.length === 0 && !processing && (
            <div style={{ margin: "auto", textAlign: "center", color: t.fgMuted, fontSize: 13 }}>
              <div style={{ fontWeight: 600 }}>No commands yet</div>
              <div>Type a command below or use a quick action above</div>
            </div>
          )}
          {messages.map((m) => (
            <FeedBubble key={m._id} message={m} tasks={tasks} onMove={move} />
          ))}
          {processing && (
            <div data-testid="processing" style={{ alignSelf: "flex-start", padding: "6px 10px", borderRadius: 10, border: `1px solid ${t.line}`, fontSize: 13, display: "inline-flex", gap: 6, alignItems: "center" }}>
              Processing...
              {[0, 150, 300].map((delay) => (
                <span key={delay} className="remote-chat-dot" style={{ animationDelay: `${delay}ms`, background: t.fgMuted }} />
              ))}
            </div>
          )}
          <div ref={endRef} />
        </div>
        <div style={{ display: "flex", gap: 6 }}>
          <input
            ref={inputRef}
            aria-label="Command"
            value={input}
            disabled={processing}
            placeholder={processing ? "Processing..." : 'Ask anything... "what tasks are running?"'}
            onChange={(e) => setInput(e.target.value)}
            onKeyDown={onKey}
            style={{ flex: 1, font: "inherit", fontSize: 13, padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bgSoft, color: t.fg }}
          />
          <Button kind="primary" disabled={input.trim() === "" || processing} onClick={() => void send()}>
            Send
          </Button>
        </div>
        <div style={{ fontSize: 11, color: t.fgMuted }}>
          Try: "create a task to fix the login bug" · "crawl https://docs.example.com" · "cancel the SEO audit task"
        </div>
      </div>
      <aside aria-label="Swarm" style={{ flex: "1 1 220px", display: "grid", gap: 10, alignContent: "start" }}>
        <div style={box}>
          <SideTitle>Channels</SideTitle>
          <ChannelRow name="Telegram" card={channelCard(channels, "telegram")} />
          <ChannelRow name="Slack" card={channelCard(channels, "slack")} />
          <ChannelRow name="Web" card={{ connected: true, errors: 0 }} active />
        </div>
        <div style={box}>
          <SideTitle>
            Agents <span style={{ fontWeight: 400, color: t.fgMuted }}>{online} online</span>
          </SideTitle>
          {agents.length === 0 ? (
            <div style={{ fontSize: 12, color: t.fgMuted }}>No agents configured</div>
          ) : (
            agents.slice(0, 8).map((a) => (
              <div key={a._id} style={{ display: "flex", gap: 6, alignItems: "center", fontSize: 12 }}>
                {a.status === "busy" ? <PulseDot c={palette.yellow} /> : <StatusDot c={a.status === "online" ? palette.green : palette.inkMuted} />}
                <span style={{ flex: 1 }}>{a.name}</span>
                <span style={{ color: t.fgMuted }}>{a.status}</span>
              </div>
            ))
          )}
        </div>
        <div style={box}>
          <SideTitle>Active Jobs</SideTitle>
          {active.length === 0 ? (
            <div style={{ fontSize: 12, color: t.fgMuted }}>No active jobs</div>
          ) : (
            active.map((s) => {
              const progress = crawlProgress(s);
              return (
                <div key={s._id} data-testid="crawl-job" style={{ fontSize: 12, display: "grid", gap: 3, marginBottom: 6 }}>
                  <div style={{ display: "flex", gap: 6, alignItems: "center" }}>
                    <PulseDot c={palette.sky} />
                    <span style={{ flex: 1 }}>{s.name}</span>
                    <span style={{ color: t.fgMuted }}>{s.status === "crawling" ? "Crawling..." : "Pending"}</span>
                  </div>
                  <div style={{ color: t.fgMuted }}>{s.pagesIndexed ?? 0} pages indexed</div>
                  {progress !== null && (
                    <div role="progressbar" aria-valuenow={Math.round(progress)} aria-valuemin={0} aria-valuemax={100} aria-label={`${s.name} progress`}>
                      <ProgressBar value={progress / 100} c={palette.sky} h={4} />
                    </div>
                  )}
                </div>
              );
            })
          )}
          {recent.length > 0 && (
            <>
              <div style={{ fontSize: 11, color: t.fgMuted, marginTop: 6 }}>Recent</div>
              {recent.map((s) => (
                <div key={s._id} style={{ display: "flex", gap: 6, fontSize: 12 }}>
                  <span style={{ fontFamily: palette.mono, color: s.status === "completed" ? palette.emerald : palette.coral }}>{s.status === "completed" ? "OK" : "ERR"}</span>
                  <span style={{ flex: 1 }}>{s.name}</span>
                  <span style={{ color: t.fgMuted }}>{s.pagesIndexed ?? 0}p</span>
                </div>
              ))}
            </>
          )}
        </div>
        <div style={box}>
          <SideTitle>Quick Stats</SideTitle>
          <div style={{ display: "flex", justifyContent: "space-between", fontSize: 12 }}>
            <span>Agents Online</span>
            <strong>
              {online}/{agents.length}
            </strong>
          </div>
          <div style={{ display: "flex", justifyContent: "space-between", fontSize: 12 }}>
            <span>Pending Approvals</span>
            <strong data-testid="pending-approvals-stat" style={{ color: approvals.length > 0 ? palette.coral : t.fg }}>
              {approvals.length}
            </strong>
          </div>
        </div>
      </aside>
    </div>
  );
}

function SideTitle({ children }: { children: ReactNode }) {
  return <div style={{ fontSize: 12, fontWeight: 700, marginBottom: 6, display: "flex", gap: 6 }}>{children}</div>;
}

function ChannelRow({ name, card, active = false }: { name: string; card: ChannelCard; active?: boolean }) {
  const t = useThemeTokens();
  return (
    <div data-testid={`channel-${name.toLowerCase()}`} style={{ fontSize: 12, display: "grid", gap: 2, marginBottom: 6 }}>
      <div style={{ display: "flex", gap: 6, alignItems: "center" }}>
        <StatusDot c={card.connected ? palette.green : palette.inkMuted} />
        <span style={{ flex: 1, fontWeight: 600 }}>{name}</span>
        <span style={{ color: t.fgMuted }}>{active ? "Active" : card.connected ? "Connected" : "Disconnected"}</span>
      </div>
      {card.connected && card.lastDeliveredAt !== undefined && <div style={{ color: t.fgMuted }}>Last: {relativeAge(card.lastDeliveredAt, { addSuffix: true })}</div>}
      {card.errors > 0 && <div style={{ color: palette.coral }}>{card.errors} delivery error{card.errors === 1 ? "" : "s"}</div>}
    </div>
  );
}

function FeedBubble({ message, tasks, onMove }: { message: ChatFeedMessage; tasks: readonly Task[]; onMove: (taskId: string, status: string) => void }) {
  const t = useThemeTokens();
  const when = relativeAge(message.timestamp, { addSuffix: true });
  if (message.fromAgentId === WEB_SENDER) {
    return (
      <div data-testid="chat-command" style={{ alignSelf: "flex-end", maxWidth: "80%", textAlign: "right" }}>
        <div style={{ padding: "6px 10px", borderRadius: 10, background: palette.blue, color: palette.cream, fontSize: 13, whiteSpace: "pre-wrap" }}>{message.content}</div>
        <div style={{ fontSize: 11, color: t.fgMuted }}>
          via web · {when}
        </div>
      </div>
    );
  }
  const row = answerTaskRow(message.taskId, tasks);
  return (
    <div data-testid="chat-answer" style={{ alignSelf: "flex-start", maxWidth: "85%" }}>
      <div style={{ padding: "6px 10px", borderRadius: 10, border: `1px solid ${t.line}`, background: t.bgSoft, fontSize: 13 }}>
        <div style={{ fontSize: 11, fontWeight: 700, color: t.fgMuted }}>
          <span aria-hidden="true">🤖</span> Druvo
        </div>
        <MarkdownOutput content={message.content} />
        {row && (
          <div data-testid="answer-task" style={{ display: "flex", gap: 6, alignItems: "center", flexWrap: "wrap", marginTop: 4 }}>
            <span style={{ fontSize: 11, fontFamily: palette.mono, color: t.fgMuted }}>{statusText(row.status)}</span>
            {row.transitions.map((b) => (
              <Button key={b.to + b.label} kind="quiet" onClick={() => onMove(row.taskId, b.to)}>
                {b.label}
              </Button>
            ))}
          </div>
        )}
      </div>
      <div style={{ fontSize: 11, color: t.fgMuted }}>{when}</div>
    </div>
  );
}
