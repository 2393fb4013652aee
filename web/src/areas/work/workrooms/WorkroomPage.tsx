import { useCallback, useEffect, useMemo, useState } from "react";
import { api, type RosterMember, type WorkroomPresence, skip, useMutation, useOneShotQuery, useQuery } from "../../../frame/backend";
import { usePageNav } from "../../../frame/nav";
import { DeviceWaitBanner } from "../../../frame/page/deviceWait";
import { useDeviceIdentity } from "../projects/useDeviceIdentity";
import { sendLiveEditAsFeedback } from "./feedback";
import {
  ANYWHERE,
  childTasks,
  HEARTBEAT_MS,
  keptSelection,
  PRESENCE_POLL_MS,
  resolveRoomFolder,
  roomAddress,
  roomAgents,
  roomArtifacts,
  roomContext,
  roomIdFromLocation,
  roomList,
  ROSTER_POLL_MS,
  type RunOn,
} from "./model";
import { RoomHeader } from "./RoomHeader";
import { RoomList } from "./RoomList";
import { RoomSide } from "./RoomSide";
import { orElse, usePoll } from "./usePoll";
import { useRoomGoal } from "./useRoomGoal";
import { WorkroomChannel } from "./WorkroomChannel";
import "./workrooms.css";

const ROSTER_KEY = "roster";

/** Mission tasks as multiplayer rooms: the channel, who is here, the goal, where it runs, its lanes and artifacts. */
export default function WorkroomPage() {
  const nav = usePageNav();
  const read = useOneShotQuery();
  const tasks = useQuery(api.tasks.list, {});
  const devices = useQuery(api.devices.listConnected, {}) ?? [];
  const templates = useQuery(api.teamTemplates.list, {}) ?? [];
  const projects = useQuery(api.projects.list, {}) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  const heartbeat = useMutation(api.workrooms.heartbeat);
  const leave = useMutation(api.workrooms.leave);
  const sendMessage = useMutation(api.messages.send);
  const forceExecute = useMutation(api.tasks.forceExecute);
  const { deviceId } = useDeviceIdentity();

  const [selectedId, setSelectedId] = useState<string | null>(() => roomIdFromLocation(window.location));
  const [runOn, setRunOn] = useState<RunOn>(ANYWHERE);

  const rooms = useMemo(() => roomList(tasks ?? []), [tasks]);
  const roomIds = rooms.map((r) => r._id).join(",");
  useEffect(() => {
    setSelectedId((s) => keptSelection(rooms, s));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the room ids decide the selection; the list is new whenever any task changes
  }, [roomIds]);
  // A room id from the address counts only once the task list shows it is a room.
  const room = rooms.find((r) => r._id === selectedId);
  const roomId = room?._id ?? null;

  useEffect(() => {
    if (roomId === null) return;
    try {
      window.history.replaceState(window.history.state, "", roomAddress(window.location, roomId));
    } catch {
      // the address stays as it was
    }
  }, [roomId]);

  const present = usePoll<WorkroomPresence[]>(roomId, PRESENCE_POLL_MS, (id) => orElse(read(api.workrooms.listPresent, { taskId: id }), [])) ?? [];
  const roster = usePoll<RosterMember[]>(ROSTER_KEY, ROSTER_POLL_MS, () => orElse(read(api.workrooms.listTeamRoster, {}), [])) ?? [];
  useEffect(() => {
    if (roomId === null) return;
    // Presence is best effort: a missed beat is made up by the next one.
    const beat = () => void heartbeat({ taskId: roomId }).catch(() => {});
    beat();
    const timer = setInterval(beat, HEARTBEAT_MS);
    return () => {
      clearInterval(timer);
      // Leaving as the room closes: presence runs out without beats if this fails.
      void leave({ taskId: roomId }).catch(() => {});
    };
  }, [roomId, heartbeat, leave]);

  const lanes = useMemo(() => (roomId ? childTasks(tasks ?? [], roomId) : []), [tasks, roomId]);
  const ownDocs = useQuery(api.documents.list, roomId ? { taskId: roomId } : skip) ?? [];
  const allDocs = useQuery(api.documents.list, lanes.length > 0 ? {} : skip) ?? [];
  const artifacts = roomArtifacts(ownDocs, allDocs, new Set(lanes.map((l) => l._id)));

  const project = room?.projectId ? projects.find((p) => p._id === room.projectId) : undefined;
  const folder = room ? resolveRoomFolder(project, room.targetDeviceId, deviceId) : null;
  const agentsHere = room ? roomAgents(room, lanes, agents) : [];
  const context = room ? roomContext(room, project, folder, devices, agentsHere) : undefined;
  const goal = useRoomGoal(room);

  const onSendEdit = useCallback(
    (text: string) => void sendLiveEditAsFeedback(roomId ?? undefined, text, { send: sendMessage, forceExecute }),
    [roomId, sendMessage, forceExecute],
  );

  return (
    <div data-testid="page-workrooms" className="workroom-layout wr-page">
      <RoomList rooms={rooms} devices={devices} selectedId={roomId} onSelect={setSelectedId} runOn={runOn} onRunOn={setRunOn} />
      <div className="workroom-main wr-main">
        {room && context ? (
          <>
            <RoomHeader room={room} project={project} folder={folder} devices={devices} present={present} onOpenTask={nav.openTask} />
            <DeviceWaitBanner taskId={room._id} targetDeviceId={room.targetDeviceId} status={room.status} executionLockedBy={room.executionLockedBy} />
            <WorkroomChannel
              room={room}
              lanes={lanes}
              agents={agentsHere}
              humans={present}
              roster={roster}
              context={context}
              onOpenTask={nav.openTask}
              onOpenFile={nav.openFile}
              onSendEdit={onSendEdit}
            />
          </>
        ) : (
          <div data-testid="no-room" className="wr-no-room">
            <div className="wr-no-room-icon">◎</div>
            <div className="wr-no-room-title">Pick or open a workroom</div>
            <div className="wr-no-room-text">
              A workroom is a multiplayer mission: shared chat, live presence, room goal, Run-on, team roster, and agent templates.
            </div>
          </div>
        )}
      </div>
      <RoomSide
        room={room}
        goal={goal}
        templates={templates}
        runOn={runOn}
        roster={roster}
        lanes={lanes}
        artifacts={artifacts}
        onSelect={setSelectedId}
        onOpenTask={nav.openTask}
      />
    </div>
  );
}
