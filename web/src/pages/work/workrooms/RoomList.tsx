import { useState } from "react";
import { toast } from "sonner";
import { api, type Device, type Task } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation } from "../../../frame/backend/hooks";
import { useThemeTokens } from "../../../frame/design";
import { Button, fieldStyle } from "../projects/ui";
import { createRoomArgs, newRoomChoices, pinnedTo, targetLabel, type RunOn } from "./model";
import { StatusBadge } from "./parts";

export interface RoomListProps {
  rooms: readonly Task[];
  devices: readonly Device[];
  selectedId: string | null;
  onSelect(id: string): void;
  /** The new-room Run-on choice, which template launches also use. */
  runOn: RunOn;
  onRunOn(choice: RunOn): void;
}

/** The left column: a new room, and every room newest first. */
export function RoomList({ rooms, devices, selectedId, onSelect, runOn, onRunOn }: RoomListProps) {
  const t = useThemeTokens();
  const create = useMutation(api.tasks.create);
  const [title, setTitle] = useState("");
  const [creating, setCreating] = useState(false);
  const args = createRoomArgs(title, runOn);

  const open = async () => {
    if (!args || creating) return;
    setCreating(true);
    try {
      // The room list's creation sends no tags or run mode: the service's defaults.
      const id = await create(args as Parameters<typeof create>[0]);
      setTitle("");
      if (typeof id === "string") onSelect(id);
      toast.success("Workroom opened");
    } catch (e) {
      toast.error(callMessage(e, "Failed to create workroom"));
    } finally {
      setCreating(false);
    }
  };

  return (
    <nav aria-label="Workrooms" className="workroom-list" style={{ display: "grid", alignContent: "start", gap: 8, minWidth: 0 }}>
      <div>
        <h2 style={{ margin: 0, fontSize: 16 }}>Workrooms</h2>
        <div style={{ fontSize: 12, color: t.fgMuted }}>Channels where humans & agents build together</div>
      </div>
      <input
        aria-label="New workroom title"
        placeholder="New workroom title…"
        value={title}
        onChange={(e) => setTitle(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") void open();
        }}
        style={fieldStyle(t)}
      />
      <div style={{ display: "flex", gap: 6 }}>
        <select aria-label="New room runs on" value={runOn} onChange={(e) => onRunOn(e.target.value)} style={{ ...fieldStyle(t), flex: 1 }}>
          {newRoomChoices(devices).map((c) => (
            <option key={c.value} value={c.value}>
              {c.label}
            </option>
          ))}
        </select>
        <Button kind="primary" disabled={!args || creating} onClick={() => void open()}>
          Open
        </Button>
      </div>
      {rooms.length === 0 ? (
        <div style={{ fontSize: 12, color: t.fgMuted }}>No workrooms yet. Create a mission or launch a team template.</div>
      ) : (
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "grid", gap: 4 }}>
          {rooms.map((r) => (
            <li key={r._id}>
              <button
                type="button"
                data-testid="room-row"
                aria-current={r._id === selectedId ? "true" : undefined}
                onClick={() => onSelect(r._id)}
                style={{ width: "100%", textAlign: "left", font: "inherit", fontSize: 13, padding: "6px 8px", borderRadius: 8, border: `1px solid ${r._id === selectedId ? t.fg : t.line}`, background: r._id === selectedId ? t.bgSoft : t.bg, color: t.fg, cursor: "pointer", display: "grid", gap: 3 }}
              >
                <span style={{ fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis" }}>{r.title}</span>
                <span style={{ display: "flex", gap: 6, alignItems: "center", fontSize: 11, color: t.fgMuted }}>
                  <StatusBadge status={r.status} />
                  {pinnedTo(r) && <span>→ {targetLabel(r.targetDeviceId!, devices)}</span>}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </nav>
  );
}
