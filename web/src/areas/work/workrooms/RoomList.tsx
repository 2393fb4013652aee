import { useState } from "react";
import { api, type Device, type Task, useMutation, useCall } from "../../../frame/backend";
import { Button, Select, TextField } from "../../../frame/design";
import { createRoomArgs, newRoomChoices, pinnedTo, targetLabel, type RunOn } from "./model";
import { RoomStatusBadge } from "./parts";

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
  const create = useMutation(api.tasks.create);
  const [title, setTitle] = useState("");
  const { busy: creating, run } = useCall();
  const args = createRoomArgs(title, runOn);

  const open = async () => {
    if (!args || creating) return;
    // The room list's creation sends no tags or run mode: the service's defaults.
    const created = await run(() => create(args as Parameters<typeof create>[0]), { fallback: "Failed to create workroom", success: "Workroom opened" });
    if (!created.ok) return;
    setTitle("");
    if (typeof created.value === "string") onSelect(created.value);
  };

  return (
    <nav aria-label="Workrooms" className="workroom-list wr-column wr-gap-8">
      <div className="wr-list-head">
        <h1>Workrooms</h1>
        <div className="wr-small wr-muted">Channels where humans & agents build together</div>
      </div>
      <TextField
        label="New workroom title"
        hideLabel
        placeholder="New workroom title…"
        value={title}
        onChange={(e) => setTitle(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") void open();
        }}
      />
      <div className="wr-new-room">
        <Select
          label="New room runs on"
          hideLabel
          fieldClassName="wr-new-room-field"
          value={runOn}
          onChange={(e) => onRunOn(e.target.value)}
          options={newRoomChoices(devices)}
        />
        <Button emphasis="soft" kind="primary" disabled={!args || creating} onClick={() => void open()}>
          Open
        </Button>
      </div>
      {rooms.length === 0 ? (
        <div className="wr-small wr-muted">No workrooms yet. Create a mission or launch a team template.</div>
      ) : (
        <ul className="wr-rooms">
          {rooms.map((r) => (
            <li key={r._id}>
              <Button className="wr-room" data-testid="room-row" aria-current={r._id === selectedId ? "true" : undefined} onClick={() => onSelect(r._id)}>
                <span className="wr-room-title">{r.title}</span>
                <span className="wr-room-meta">
                  <RoomStatusBadge status={r.status} />
                  {pinnedTo(r) && <span>→ {targetLabel(r.targetDeviceId!, devices)}</span>}
                </span>
              </Button>
            </li>
          ))}
        </ul>
      )}
    </nav>
  );
}
