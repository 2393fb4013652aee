import { useState } from "react";
import { api, type RosterMember, type Task, type TaskDocument, type TeamTemplate, runCall, useMutation } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import { rosterState, templateLaunchArgs, type RunOn } from "./model";
import { EmptyNote, Panel, RoomStatusBadge } from "./parts";
import type { RoomGoal } from "./useRoomGoal";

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

/** The right column: the goal, team templates, the roster, the room's tasks and its artifacts. */
export function RoomSide({ room, goal, templates, runOn, roster, lanes, artifacts, onSelect, onOpenTask }: RoomSideProps) {
  const launch = useMutation(api.teamTemplates.launch);
  const [launching, setLaunching] = useState<string | null>(null);
  const [teamTitle, setTeamTitle] = useState("");

  const start = async (tpl: TeamTemplate) => {
    if (launching) return;
    setLaunching(tpl.id);
    const launched = await runCall(() => launch(templateLaunchArgs(tpl, teamTitle, room, runOn)), {
      fallback: "Failed to launch team",
      success: (answer) => `Launched ${answer.templateName}`,
    });
    if (launched.ok) {
      onSelect(launched.value.parentId);
      setTeamTitle("");
    }
    setLaunching(null);
  };

  return (
    <aside className="workroom-side wr-column wr-gap-10">
      {room && (
        <Panel title="Room goal">
          <TextField
            label="Room goal"
            hideLabel
            placeholder="Shared goal for everyone in this room…"
            value={goal.text}
            onChange={(e) => goal.change(e.target.value)}
            onFocus={goal.focus}
            onBlur={goal.blur}
            onKeyDown={(e) => {
              if (e.key === "Enter") e.currentTarget.blur();
            }}
          />
          {goal.saving && <EmptyNote>Saving…</EmptyNote>}
        </Panel>
      )}

      <Panel title="Agent team templates">
        <TextField label="Team title" hideLabel placeholder="Optional title for new team…" value={teamTitle} onChange={(e) => setTeamTitle(e.target.value)} />
        {templates.map((tpl) => (
          <Button key={tpl.id} className="wr-template" disabled={launching !== null} onClick={() => void start(tpl)}>
            <div className="wr-template-name">
              {tpl.emoji} {tpl.name}
              {launching === tpl.id ? "…" : ""}
            </div>
            {tpl.blurb && <div className="wr-tiny wr-muted">{tpl.blurb}</div>}
            {(tpl.roles ?? []).length > 0 && <div className="wr-tiny wr-soft">{(tpl.roles ?? []).join(" · ")}</div>}
          </Button>
        ))}
      </Panel>

      <Panel title="Org roster" note="Green = in this room · amber = other room. Room members also appear in the channel sidebar." testId="org-roster">
        {roster.length === 0 ? (
          <EmptyNote>Invite teammates under Team settings for multiplayer rooms.</EmptyNote>
        ) : (
          roster.slice(0, 12).map((m) => {
            const { tone, word } = rosterState(m, room?._id ?? null);
            return (
              <div key={m.userId} className="wr-line">
                <span className="wr-dot wr-tone" data-tone={tone} />
                <span className="wr-grow">{m.name}</span>
                <span className="wr-muted">{word}</span>
              </div>
            );
          })
        )}
      </Panel>

      {room && (
        <Panel title="Tasks in room" testId="room-tasks">
          {lanes.length === 0 && (room.subtasks ?? []).length === 0 ? (
            <EmptyNote>No child tasks yet. Launch a team template or chat with the agent to fan out work.</EmptyNote>
          ) : (
            <>
              {lanes.map((l) => (
                <Button key={l._id} kind="quiet" className="wr-link" onClick={() => onOpenTask(l._id)}>
                  <span className="wr-grow">{l.title}</span>
                  <RoomStatusBadge status={l.status} />
                </Button>
              ))}
              {(room.subtasks ?? []).map((s) => (
                <div key={s.id} className="wr-line">
                  <RoomStatusBadge status={s.status} />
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
            <EmptyNote>Plans, reports, and deliverables appear here as the mission runs.</EmptyNote>
          ) : (
            artifacts.map((d) => (
              <Button key={d._id} kind="quiet" className="wr-link" onClick={() => onOpenTask(d.taskId || room._id)}>
                <span className="wr-grow">{d.title || "Untitled"}</span>
                <span className="wr-muted">{d.type || "document"}</span>
              </Button>
            ))
          )}
          <Button emphasis="soft" kind="quiet" onClick={() => onOpenTask(room._id)}>
            Open mission on board →
          </Button>
        </Panel>
      )}
    </aside>
  );
}
