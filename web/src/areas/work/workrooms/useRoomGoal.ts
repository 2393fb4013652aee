import { useEffect, useRef, useState } from "react";
import { api, type Task, runCall, useMutation } from "../../../frame/backend";

interface Edit {
  roomId: string;
  text: string;
  /** The stored goal when the field last took it. */
  stored: string;
  edited: boolean;
}

export interface RoomGoal {
  text: string;
  saving: boolean;
  change(text: string): void;
  focus(): void;
  /** Leaving the field saves a changed goal. */
  blur(): void;
}

/**
 * The room goal field: it follows the stored goal unless the person is
 * typing in it; leaving it (or leaving the room) saves a changed goal for the
 * room it was typed for.
 */
export function useRoomGoal(room: Pick<Task, "_id" | "workroomGoal"> | undefined): RoomGoal {
  const setGoal = useMutation(api.workrooms.setGoal);
  const [edit, setEdit] = useState<Edit | null>(null);
  const [saving, setSaving] = useState(false);
  const focused = useRef(false);
  const latest = useRef(edit);
  latest.current = edit;

  const save = async (e: Edit) => {
    if (e.text.trim() === e.stored) return;
    setSaving(true);
    await runCall(() => setGoal({ taskId: e.roomId, goal: e.text }), { fallback: "Failed to save goal" });
    setSaving(false);
  };

  const roomId = room?._id;
  const stored = room?.workroomGoal ?? "";
  useEffect(() => {
    const current = latest.current;
    if (current && current.roomId !== roomId && current.edited) void save(current);
    if (roomId === undefined) return setEdit(null);
    if (current && current.roomId === roomId && focused.current && current.edited) {
      // Typing goes on; what the field last took stays the comparison.
      return;
    }
    if (current?.roomId !== roomId) focused.current = false;
    setEdit({ roomId, text: stored, stored, edited: false });
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `save` reads only its argument and stable hooks
  }, [roomId, stored]);

  // Leaving the page saves a goal still being typed.
  useEffect(
    () => () => {
      if (latest.current?.edited) void save(latest.current);
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, on leaving: the goal comes from `latest`, and `save` reads only its argument and stable hooks
    [],
  );

  return {
    text: edit?.text ?? "",
    saving,
    change: (text) => setEdit((e) => (e ? { ...e, text, edited: true } : e)),
    focus: () => {
      focused.current = true;
    },
    blur: () => {
      focused.current = false;
      const e = latest.current;
      if (!e?.edited) return;
      setEdit({ ...e, edited: false });
      void save(e);
    },
  };
}
