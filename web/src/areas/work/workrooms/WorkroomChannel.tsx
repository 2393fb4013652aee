import { useState, type CSSProperties } from "react";
import { api, type Agent, type RoomActivityItem, type RosterMember, type Task, type WorkroomPresence, useOneShotQuery } from "../../../frame/backend";
import { Badge, Button } from "../../../frame/design";
import { AgentChat, type WorkroomContext } from "../../../frame/page/chat";
import { chipLabel } from "./liveModel";
import { ACTIVITY_POLL_MS, agentHue, agentKey, collapsed, headcount, initial, personName } from "./model";
import { usePoll } from "./usePoll";
import { WorkroomLiveSurface } from "./WorkroomLiveSurface";

export type ChannelView = "chat" | "both" | "live";

const views: Array<[ChannelView, string]> = [
  ["chat", "Chat"],
  ["both", "+ Live"],
  ["live", "Doc"],
];

export interface WorkroomChannelProps {
  room: Task;
  lanes: readonly Task[];
  agents: readonly Agent[];
  humans: readonly WorkroomPresence[];
  roster: readonly RosterMember[];
  context: WorkroomContext;
  onOpenTask(taskId: string): void;
  /** Shows a workspace file named in the chat or the live stream. */
  onOpenFile(path: string): void;
  onSendEdit(text: string): void;
}

// An agent's disc takes its hue from the agent's name.
const agentDisc = (hue: number, s: number, l: number) => ({ "--wr-disc": `${hue} ${s}% ${l}%` }) as CSSProperties;

/** The room's channel: its chat, its live document, and who is in it. */
export function WorkroomChannel({ room, lanes, agents, humans, roster, context, onOpenTask, onOpenFile, onSendEdit }: WorkroomChannelProps) {
  const read = useOneShotQuery();
  const [view, setView] = useState<ChannelView>("chat");
  const [members, setMembers] = useState(true);
  const activity =
    usePoll<RoomActivityItem[]>(
      room._id,
      ACTIVITY_POLL_MS,
      async (id) => (await read(api.workroomFeed.listActivity, { taskId: id, limit: 30, includeChildren: true })) ?? [],
    ) ?? [];
  const inRoom = roster.filter((m) => m.inRoomTaskId === room._id);

  const chat = (
    <AgentChat
      taskId={room._id}
      refinementMode={room.refinementMode}
      interactiveMode={room.interactiveMode ?? true}
      taskType={room.taskType}
      taskStatus={room.status}
      autoIterateMax={room.autoIterateMax}
      autoIterateCount={room.autoIterateCount}
      continuousModeCancelled={room.continuousModeCancelled}
      workroomContext={context}
      central
      onFileClick={onOpenFile}
    />
  );
  const surface = <WorkroomLiveSurface taskId={room._id} onSendEdit={onSendEdit} />;

  return (
    <div data-testid="workroom-channel" className={`workroom-channel wr-channel ${members ? "workroom-members-shown" : "workroom-members-hidden"}`}>
      <section aria-label="Room channel" className="wr-channel-main">
        <header className="wr-channel-head">
          <strong data-testid="channel-title">#{room.title || "workroom"}</strong>
          <Badge>chat</Badge>
          {humans.length + agents.length > 0 && <span className="wr-small wr-muted">{headcount(humans.length, agents.length)}</span>}
          {room.workroomGoal && <span className="wr-small wr-soft">Goal: {room.workroomGoal}</span>}
          <span className="wr-discs">
            {humans.slice(0, 6).map((h) => (
              <span key={h.userId} title={`${personName(h)}${h.isEditing ? " · editing" : ""}`} className="wr-disc wr-disc-person">
                {initial(personName(h))}
              </span>
            ))}
            {agents.slice(0, 4).map((a) => (
              <span key={a._id} title={`@${a.agentId} · agent`} className="wr-disc wr-disc-agent" style={agentDisc(agentHue(agentKey(a)), 55, 42)}>
                🤖
              </span>
            ))}
          </span>
          <span className="wr-views">
            <Button emphasis="soft" kind="quiet" onClick={() => setMembers((m) => !m)}>
              Members
            </Button>
            <span role="group" aria-label="Channel view" className="wr-view-group">
              {views.map(([v, label]) => (
                <Button key={v} className="wr-view" aria-pressed={view === v} onClick={() => setView(v)}>
                  {label}
                </Button>
              ))}
            </span>
          </span>
        </header>

        {activity.length > 0 && view !== "live" && (
          <div data-testid="activity-chips" role="region" aria-label="Recent activity" tabIndex={0} className="wr-chips">
            {activity.slice(-8).map((item) => {
              const { label, tone } = chipLabel(item);
              return (
                <span key={item.id} title={item.body} className="wr-chip">
                  <span className="wr-toned wr-tone" data-tone={tone}>
                    {label}
                  </span>{" "}
                  {collapsed(item.body, 48)}
                </span>
              );
            })}
          </div>
        )}

        {view === "chat" && <div className="wr-fill-column">{chat}</div>}
        {view === "live" && <div className="wr-fill">{surface}</div>}
        {view === "both" && (
          <div className="wr-split">
            <div className="wr-split-chat">{chat}</div>
            <div className="wr-split-live">{surface}</div>
          </div>
        )}
      </section>

      <aside className="workroom-members wr-members" aria-label="In this room">
        <div>
          <strong className="wr-members-title">In this room</strong>
          <div className="wr-muted">Humans and agents share the channel — same chat, same audit trail.</div>
        </div>
        <div>
          <div className="wr-bold">Humans</div>
          {humans.length > 0 ? (
            humans.map((h) => (
              <div key={h.userId} className="wr-line">
                <span className="wr-disc wr-disc-person wr-disc-small">{initial(personName(h))}</span>
                {personName(h)}
                {h.isEditing && <span className="wr-editing">edit</span>}
              </div>
            ))
          ) : inRoom.length > 0 ? (
            inRoom.map((m) => (
              <div key={m.userId} className="wr-line">
                <span className="wr-present-dot" />
                {m.name}
              </div>
            ))
          ) : (
            <div className="wr-muted">Just you for now</div>
          )}
        </div>
        <div>
          <div className="wr-bold">Agents</div>
          {agents.length > 0 ? (
            agents.map((a) => (
              <div key={a._id} data-testid="room-agent" className="wr-line wr-agent">
                <span className="wr-disc wr-disc-agent" style={agentDisc(agentHue(a.agentId || "a"), 50, 92)}>
                  🤖
                </span>
                <span>
                  <div>@{a.agentId}</div>
                  <div className="wr-muted">{a.name || a.role || a.config?.executorBackend || "agent"}</div>
                </span>
              </div>
            ))
          ) : (
            <div className="wr-muted">Launch a team template or @mention an agent in chat</div>
          )}
        </div>
        {lanes.length > 0 && (
          <div>
            <div className="wr-bold">Lanes</div>
            {lanes.map((l) => (
              <Button key={l._id} kind="quiet" className="wr-lane" onClick={() => onOpenTask(l._id)}>
                {l.title}
                {l.assignedTo ? ` · @${l.assignedTo}` : ""}
              </Button>
            ))}
          </div>
        )}
      </aside>
    </div>
  );
}
