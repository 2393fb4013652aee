import { toast } from "sonner";
import { api, type Device, type Project, type Task, type WorkroomPresence } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../../frame/design";
import { publicAppUrl } from "../../../frame/desktop";
import { writeClipboard } from "../briefs/clipboard";
import { Badge, Button, fieldStyle } from "../projects/ui";
import { firstOf, headerChoices, initial, NO_FOLDER, roomLinkPath, runOnToast, runOnValue, subtaskProgress, type RoomFolder } from "./model";
import { StatusBadge } from "./parts";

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
  const t = useThemeTokens();
  const update = useMutation(api.tasks.update);
  const progress = subtaskProgress(room.subtasks);
  const people = firstOf(present, 6);

  const runOn = async (choice: string) => {
    try {
      // "Anywhere" is sent as "any", as the device-wait banner does, so the pin is cleared.
      await update({ id: room._id, targetDeviceId: choice });
      toast.success(runOnToast(choice));
    } catch (e) {
      toast.error(callMessage(e, "Failed to set Run-on"));
    }
  };

  return (
    <header data-testid="room-header" style={{ display: "grid", gap: 6, borderBottom: `1px solid ${t.line}`, paddingBottom: 8 }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap" }}>
        <h2 style={{ margin: 0, fontSize: 18 }}>{room.title}</h2>
        <StatusBadge status={room.status} />
        <Badge>{room.taskType || "mission"}</Badge>
        {progress && <span data-testid="room-progress" style={{ fontSize: 12, color: t.fgMuted }}>{progress}</span>}
        {present.length > 0 && (
          <span data-testid="room-live" style={{ display: "inline-flex", alignItems: "center", gap: 3, fontSize: 12 }}>
            <span style={{ color: palette.green, fontWeight: 700 }}>Live</span>
            {people.shown.map((p) => (
              <span key={p.userId} title={p.email || p.displayName} style={{ width: 20, height: 20, borderRadius: "50%", display: "inline-grid", placeItems: "center", fontSize: 10, fontWeight: 700, background: t.bgSoft, border: `1px solid ${t.line}` }}>
                {initial(p.displayName || p.email)}
              </span>
            ))}
            {people.more > 0 && <span>+{people.more}</span>}
          </span>
        )}
      </div>
      <div style={{ display: "flex", alignItems: "center", gap: 8, flexWrap: "wrap", fontSize: 12, color: t.fgSoft }}>
        {project && <span>📁 {project.name}</span>}
        {folder ? (
          <span data-testid="room-folder" style={{ fontFamily: palette.mono }}>
            {folder.path} · {folder.label}
          </span>
        ) : (
          project && (
            <span data-testid="room-folder" style={{ color: palette.amber }}>
              {NO_FOLDER}
            </span>
          )
        )}
        <label style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 4 }}>
          Run on
          <select aria-label="Run on" value={runOnValue(room)} onChange={(e) => void runOn(e.target.value)} style={{ ...fieldStyle(t), width: "auto", padding: "3px 6px", fontSize: 12 }}>
            {headerChoices(devices, runOnValue(room)).map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
        <Button kind="quiet" onClick={() => void shareRoom(room._id)}>
          Share room
        </Button>
        <Button kind="quiet" onClick={() => onOpenTask(room._id)}>
          Open on board
        </Button>
      </div>
    </header>
  );
}
