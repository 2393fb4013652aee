import { useState, type CSSProperties } from "react";
import { api, type Agent, type RoomActivityItem, type RosterMember, type Task, type WorkroomPresence } from "../../../frame/backend/api";
import { useOneShotQuery } from "../../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../../frame/design";
import { AgentChat } from "../../../frame/page/shared/AgentChat";
import type { WorkroomContext } from "../../../frame/page/shared/agentChatModel";
import { Badge, Button } from "../projects/ui";
import { chipLabel } from "./liveModel";
import { ACTIVITY_POLL_MS, agentHue, agentKey, collapsed, headcount, initial, personName } from "./model";
import { usePoll } from "./usePoll";
import { toneColor, WorkroomLiveSurface } from "./WorkroomLiveSurface";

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

const disc = (hue: number, s: number, l: number): CSSProperties => ({
  width: 22,
  height: 22,
  borderRadius: "50%",
  display: "inline-grid",
  placeItems: "center",
  fontSize: 11,
  background: `hsl(${hue} ${s}% ${l}%)`,
});

/** The room's channel: its chat, its live document, and who is in it. */
export function WorkroomChannel({ room, lanes, agents, humans, roster, context, onOpenTask, onOpenFile, onSendEdit }: WorkroomChannelProps) {
  const t = useThemeTokens();
  const read = useOneShotQuery();
  const [view, setView] = useState<ChannelView>("chat");
  const [members, setMembers] = useState(true);
  const activity = usePoll<RoomActivityItem[]>(room._id, ACTIVITY_POLL_MS, async (id) => (await read(api.workroomFeed.listActivity, { taskId: id, limit: 30, includeChildren: true })) ?? []) ?? [];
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
    <div data-testid="workroom-channel" className={`workroom-channel ${members ? "workroom-members-shown" : "workroom-members-hidden"}`} style={{ display: "grid", gridTemplateColumns: "minmax(0, 1fr) auto", gap: 10, minHeight: 0 }}>
      <section aria-label="Room channel" style={{ display: "flex", flexDirection: "column", gap: 8, minHeight: 0, minWidth: 0 }}>
        <header style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap" }}>
          <strong data-testid="channel-title">#{room.title || "workroom"}</strong>
          <Badge>chat</Badge>
          {humans.length + agents.length > 0 && <span style={{ fontSize: 12, color: t.fgMuted }}>{headcount(humans.length, agents.length)}</span>}
          {room.workroomGoal && <span style={{ fontSize: 12, color: t.fgSoft }}>Goal: {room.workroomGoal}</span>}
          <span style={{ display: "inline-flex", gap: 2 }}>
            {humans.slice(0, 6).map((h) => (
              <span key={h.userId} title={`${personName(h)}${h.isEditing ? " · editing" : ""}`} style={{ ...disc(0, 0, 90), color: palette.ink, fontWeight: 700 }}>
                {initial(personName(h))}
              </span>
            ))}
            {agents.slice(0, 4).map((a) => (
              <span key={a._id} title={`@${a.agentId} · agent`} style={disc(agentHue(agentKey(a)), 55, 42)}>
                🤖
              </span>
            ))}
          </span>
          <span style={{ marginLeft: "auto", display: "inline-flex", gap: 4 }}>
            <Button kind="quiet" onClick={() => setMembers((m) => !m)}>
              Members
            </Button>
            <span role="group" aria-label="Channel view" style={{ display: "inline-flex", gap: 2 }}>
              {views.map(([v, label]) => (
                <button key={v} type="button" aria-pressed={view === v} onClick={() => setView(v)} style={{ font: "inherit", fontSize: 12, padding: "3px 8px", borderRadius: 6, border: `1px solid ${t.line}`, background: view === v ? t.fg : "transparent", color: view === v ? t.bg : t.fg, cursor: "pointer" }}>
                  {label}
                </button>
              ))}
            </span>
          </span>
        </header>

        {activity.length > 0 && view !== "live" && (
          <div data-testid="activity-chips" style={{ display: "flex", gap: 6, overflowX: "auto", flexShrink: 0, paddingBottom: 2 }}>
            {activity.slice(-8).map((item) => {
              const { label, tone } = chipLabel(item);
              return (
                <span key={item.id} title={item.body} style={{ whiteSpace: "nowrap", fontSize: 11, padding: "2px 8px", borderRadius: 999, border: `1px solid ${t.line}`, background: t.bgSoft }}>
                  <span style={{ color: toneColor[tone], fontWeight: 700 }}>{label}</span> {collapsed(item.body, 48)}
                </span>
              );
            })}
          </div>
        )}

        {view === "chat" && <div style={{ minHeight: 0, flex: 1, display: "flex", flexDirection: "column" }}>{chat}</div>}
        {view === "live" && <div style={{ minHeight: 0, flex: 1 }}>{surface}</div>}
        {view === "both" && (
          <div style={{ display: "flex", flexDirection: "column", gap: 8, flex: 1, minHeight: 0 }}>
            <div style={{ flex: 3, minHeight: 0, display: "flex", flexDirection: "column" }}>{chat}</div>
            <div style={{ flex: 2, maxHeight: "42%", minHeight: 0 }}>{surface}</div>
          </div>
        )}
      </section>

      <aside className="workroom-members" aria-label="In this room" style={{ width: 180, fontSize: 12, alignContent: "start", gap: 8, borderLeft: `1px solid ${t.lineSoft}`, paddingLeft: 10, overflowY: "auto" }}>
        <div>
          <strong style={{ fontSize: 13 }}>In this room</strong>
          <div style={{ color: t.fgMuted }}>Humans and agents share the channel — same chat, same audit trail.</div>
        </div>
        <div>
          <div style={{ fontWeight: 700 }}>Humans</div>
          {humans.length > 0 ? (
            humans.map((h) => (
              <div key={h.userId} style={{ display: "flex", gap: 6, alignItems: "center" }}>
                <span style={{ ...disc(0, 0, 90), width: 18, height: 18, fontSize: 10, color: palette.ink, fontWeight: 700 }}>{initial(personName(h))}</span>
                {personName(h)}
                {h.isEditing && <span style={{ color: palette.amber }}>edit</span>}
              </div>
            ))
          ) : inRoom.length > 0 ? (
            inRoom.map((m) => (
              <div key={m.userId} style={{ display: "flex", gap: 6, alignItems: "center" }}>
                <span style={{ width: 8, height: 8, borderRadius: "50%", background: palette.green }} />
                {m.name}
              </div>
            ))
          ) : (
            <div style={{ color: t.fgMuted }}>Just you for now</div>
          )}
        </div>
        <div>
          <div style={{ fontWeight: 700 }}>Agents</div>
          {agents.length > 0 ? (
            agents.map((a) => (
              <div key={a._id} data-testid="room-agent" style={{ display: "flex", gap: 6, alignItems: "center", marginTop: 4 }}>
                <span style={disc(agentHue(a.agentId || "a"), 50, 92)}>🤖</span>
                <span>
                  <div>@{a.agentId}</div>
                  <div style={{ color: t.fgMuted }}>{a.name || a.role || a.config?.executorBackend || "agent"}</div>
                </span>
              </div>
            ))
          ) : (
            <div style={{ color: t.fgMuted }}>Launch a team template or @mention an agent in chat</div>
          )}
        </div>
        {lanes.length > 0 && (
          <div>
            <div style={{ fontWeight: 700 }}>Lanes</div>
            {lanes.map((l) => (
              <button key={l._id} type="button" onClick={() => onOpenTask(l._id)} style={{ display: "block", textAlign: "left", font: "inherit", fontSize: 12, background: "none", border: "none", color: t.fg, padding: "2px 0", cursor: "pointer" }}>
                {l.title}
                {l.assignedTo ? ` · @${l.assignedTo}` : ""}
              </button>
            ))}
          </div>
        )}
      </aside>
    </div>
  );
}
