import { useState } from "react";
import { toast } from "sonner";
import { api, type RosterMember, type Task, type TaskDocument, type TeamTemplate } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { palette, themeVar, useThemeTokens } from "../../../frame/design";
import { Button, fieldStyle } from "../projects/ui";
import { rosterState, templateLaunchArgs, type RosterTone, type RunOn } from "./model";
import { Empty, Panel, StatusBadge } from "./parts";
import type { RoomGoal } from "./useRoomGoal";

const rosterColors: Record<RosterTone, string> = { green: palette.green, amber: palette.amber, grey: themeVar("fgMuted") };

export interface RoomSideProps {
  room: Task | undefined;
  goal: RoomGoal;
  templates: readonly TeamTemplate[];
  runOn: RunOn;
  roster: readonly RosterMember[];
  lanes: readonly Task[];
  artifacts: readonly TaskDocument[];
  onSelect(id: string): void;
  onOpenTask(taskId: string): void;
}

const linkButton = { display: "flex", gap: 6, alignItems: "center", width: "100%", textAlign: "left", font: "inherit", fontSize: 12, background: "none", border: "none", padding: "2px 0", cursor: "pointer", color: "inherit" } as const;

/** The right column: the goal, team templates, the roster, the room's tasks and its artifacts. */
export function RoomSide({ room, goal, templates, runOn, roster, lanes, artifacts, onSelect, onOpenTask }: RoomSideProps) {
  const t = useThemeTokens();
  const launch = useMutation(api.teamTemplates.launch);
  const [launching, setLaunching] = useState<string | null>(null);
  const [teamTitle, setTeamTitle] = useState("");

  const start = async (tpl: TeamTemplate) => {
    if (launching) return;
    setLaunching(tpl.id);
    try {
      const answer = await launch(templateLaunchArgs(tpl, teamTitle, room, runOn));
      onSelect(answer.parentId);
      setTeamTitle("");
      toast.success(`Launched ${answer.templateName}`);
    } catch (e) {
      toast.error(callMessage(e, "Failed to launch team"));
    } finally {
      setLaunching(null);
    }
  };

  return (
    <aside className="workroom-side" style={{ display: "grid", alignContent: "start", gap: 10, minWidth: 0 }}>
      {room && (
        <Panel title="Room goal">
          <input
            aria-label="Room goal"
            placeholder="Shared goal for everyone in this room…"
            value={goal.text}
            onChange={(e) => goal.change(e.target.value)}
            onFocus={goal.focus}
            onBlur={goal.blur}
            onKeyDown={(e) => {
              if (e.key === "Enter") e.currentTarget.blur();
            }}
            style={fieldStyle(t)}
          />
          {goal.saving && <Empty>Saving…</Empty>}
        </Panel>
      )}

      <Panel title="Agent team templates">
        <input aria-label="Team title" placeholder="Optional title for new team…" value={teamTitle} onChange={(e) => setTeamTitle(e.target.value)} style={fieldStyle(t)} />
        {templates.map((tpl) => (
          <button key={tpl.id} type="button" disabled={launching !== null} onClick={() => void start(tpl)} style={{ textAlign: "left", font: "inherit", padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: t.bg, color: t.fg, cursor: launching ? "wait" : "pointer" }}>
            <div style={{ fontWeight: 700, fontSize: 12 }}>
              {tpl.emoji} {tpl.name}
              {launching === tpl.id ? "…" : ""}
            </div>
            {tpl.blurb && <div style={{ fontSize: 11, color: t.fgMuted }}>{tpl.blurb}</div>}
            {(tpl.roles ?? []).length > 0 && <div style={{ fontSize: 11, color: t.fgSoft }}>{(tpl.roles ?? []).join(" · ")}</div>}
          </button>
        ))}
      </Panel>

      <Panel title="Org roster" note="Green = in this room · amber = other room. Room members also appear in the channel sidebar." testId="org-roster">
        {roster.length === 0 ? (
          <Empty>Invite teammates under Team settings for multiplayer rooms.</Empty>
        ) : (
          roster.slice(0, 12).map((m) => {
            const { tone, word } = rosterState(m, room?._id ?? null);
            return (
              <div key={m.userId} style={{ display: "flex", gap: 6, alignItems: "center" }}>
                <span style={{ width: 8, height: 8, borderRadius: "50%", background: rosterColors[tone] }} />
                <span style={{ flex: 1 }}>{m.name}</span>
                <span style={{ color: t.fgMuted }}>{word}</span>
              </div>
            );
          })
        )}
      </Panel>

      {room && (
        <Panel title="Tasks in room" testId="room-tasks">
          {lanes.length === 0 && (room.subtasks ?? []).length === 0 ? (
            <Empty>No child tasks yet. Launch a team template or chat with the agent to fan out work.</Empty>
          ) : (
            <>
              {lanes.map((l) => (
                <button key={l._id} type="button" onClick={() => onOpenTask(l._id)} style={linkButton}>
                  <span style={{ flex: 1 }}>{l.title}</span>
                  <StatusBadge status={l.status} />
                </button>
              ))}
              {(room.subtasks ?? []).map((s) => (
                <div key={s.id} style={{ display: "flex", gap: 6, alignItems: "center" }}>
                  <StatusBadge status={s.status} />
                  <span>{s.title}</span>
                </div>
              ))}
            </>
          )}
        </Panel>
      )}

      {room && (
        <Panel title="Artifacts" testId="room-artifacts">
          {artifacts.length === 0 ? (
            <Empty>Plans, reports, and deliverables appear here as the mission runs.</Empty>
          ) : (
            artifacts.map((d) => (
              <button key={d._id} type="button" onClick={() => onOpenTask(d.taskId || room._id)} style={linkButton}>
                <span style={{ flex: 1 }}>{d.title || "Untitled"}</span>
                <span style={{ color: t.fgMuted }}>{d.type || "document"}</span>
              </button>
            ))
          )}
          <Button kind="quiet" onClick={() => onOpenTask(room._id)}>
            Open mission on board →
          </Button>
        </Panel>
      )}
    </aside>
  );
}
