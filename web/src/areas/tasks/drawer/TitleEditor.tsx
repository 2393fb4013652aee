import { useRef, useState } from "react";
import type { Task } from "../../../frame/backend";
import { shownTitle } from "../common/model";
import { TextField } from "../../../frame/design";
import { useEndOnUnmount } from "../editors/useEndOnUnmount";
import "../editors/editors.css";

export interface TitleEditorProps {
  task: Task;
  onSave: (id: string, title: string) => unknown;
}

/**
 * The heading with its pencil; a click edits the full title. Enter saves
 * non-blank text (even unchanged), Escape drops, leaving the input saves a
 * changed non-blank text. An edit open when its task leaves the drawer is
 * treated as leaving the input and saved to that task, never to another.
 */
export function TitleEditor({ task, onSave }: TitleEditorProps) {
  const [editing, setEditing] = useState(false);
  const [buffer, setBuffer] = useState("");
  const edit = useRef<{ id: string; original: string; text: string } | null>(null);

  const open = () => {
    const full = task.title ?? "";
    setBuffer(full);
    edit.current = { id: task._id, original: full, text: full };
    setEditing(true);
  };
  const finish = (mode: "enter" | "blur" | "escape") => {
    const e = edit.current;
    if (!e) return;
    const text = e.text.trim();
    if (mode === "enter" && text === "") return;
    edit.current = null;
    setEditing(false);
    if (mode === "escape") return;
    if (mode === "enter" || (text !== "" && text !== e.original.trim())) void onSave(e.id, text);
  };
  useEndOnUnmount(() => finish("blur"));

  if (editing) {
    return (
      <TextField
        label="Title"
        hideLabel
        autoFocus
        className="editor-input drawer-title-input"
        value={buffer}
        onChange={(ev) => {
          setBuffer(ev.target.value);
          if (edit.current) edit.current = { ...edit.current, text: ev.target.value };
        }}
        onKeyDown={(ev) => {
          if (ev.key === "Enter") finish("enter");
          if (ev.key === "Escape") {
            // Drops the edit only; the drawer stays open.
            ev.stopPropagation();
            finish("escape");
          }
        }}
        onBlur={() => finish("blur")}
      />
    );
  }
  return (
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-noninteractive-element-interactions -- the heading's click mirrors its button
    <h2 className="drawer-heading" title="Click to edit title" onClick={open} data-testid="drawer-heading" data-composite-card>
      {/* Its press reaches the heading's own click, which edits the title. */}
      <button type="button" className="druvo-card-open">
        {shownTitle(task.title)}{" "}
        <span aria-hidden="true" className="editor-pencil">
          ✎
        </span>
      </button>
    </h2>
  );
}
