import { toast } from "sonner";
import { api, type Device, type Project, type Task, type WorkroomPresence, runCall, useMutation } from "../../../frame/backend";
import { Badge, Button, Select } from "../../../frame/design";
import { publicAppUrl } from "../../../frame/desktop";
import { writeClipboard } from "../briefs/clipboard";
import { firstOf, headerChoices, initial, NO_FOLDER, roomLinkPath, runOnToast, runOnValue, subtaskProgress, type RoomFolder } from "./model";
import { RoomStatusBadge } from "./parts";

export interface RoomHeaderProps {
  room: Task;
  project: Project | undefined;
  folder: RoomFolder | null;
  devices: readonly Device[];
  present: readonly WorkroomPresence[];
  onOpenTask(taskId: string): void;
}

/** Copies the room's link for others; says why when there is none or the copy fails. */
async function shareRoom(roomId: string): Promise<void> {
  const url = publicAppUrl(roomLinkPath(roomId));
  if (!url) {
    toast.error("No web address is set for this app, so a room link would open nowhere — share the room from the web app");
    return;
  }
  if (await writeClipboard(url)) toast.success("Room link copied — teammates land in this workroom");
  else toast.message(`Couldn't copy — the room link is ${url}`);
}

/** The room's title, state, folder, people and where it runs. */
export function RoomHeader({ room, project, folder, devices, present, onOpenTask }: RoomHeaderProps) {
  const update = useMutation(api.tasks.update);
  const progress = subtaskProgress(room.subtasks);
  const people = firstOf(present, 6);

  // "Anywhere" is sent as "any", as the device-wait banner does, so the pin is cleared.
  const runOn = (choice: string) =>
    runCall(() => update({ id: room._id, targetDeviceId: choice }), { fallback: "Failed to set Run-on", success: runOnToast(choice) });

  return (
    <header data-testid="room-header" className="wr-header">
      <div className="wr-header-line">
        <h2>{room.title}</h2>
        <RoomStatusBadge status={room.status} />
        <Badge>{room.taskType || "mission"}</Badge>
        {progress && (
          <span data-testid="room-progress" className="wr-small wr-muted">
            {progress}
          </span>
        )}
        {present.length > 0 && (
          <span data-testid="room-live" className="wr-live">
            <span className="wr-live-word">Live</span>
            {people.shown.map((p) => (
              <span key={p.userId} title={p.email || p.displayName} className="wr-face">
                {initial(p.displayName || p.email)}
              </span>
            ))}
            {people.more > 0 && <span>+{people.more}</span>}
          </span>
        )}
      </div>
      <div className="wr-header-line wr-header-facts">
        {project && <span>📁 {project.name}</span>}
        {folder ? (
          <span data-testid="room-folder" className="wr-mono">
            {folder.path} · {folder.label}
          </span>
        ) : (
          project && (
            <span data-testid="room-folder" className="wr-no-folder">
              {NO_FOLDER}
            </span>
          )
        )}
        <Select
          label="Run on"
          fieldClassName="wr-run-on"
          labelClassName="wr-run-on-label"
          value={runOnValue(room)}
          onChange={(e) => void runOn(e.target.value)}
          options={headerChoices(devices, runOnValue(room))}
        />
        <Button emphasis="soft" kind="quiet" onClick={() => void shareRoom(room._id)}>
          Share room
        </Button>
        <Button emphasis="soft" kind="quiet" onClick={() => onOpenTask(room._id)}>
          Open on board
        </Button>
      </div>
    </header>
  );
}
