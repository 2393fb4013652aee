import { useRef, useState } from "react";
import type { Task } from "../../../frame/backend";
import { Button, TextArea, TextField } from "../../../frame/design";
import { parseTags } from "../create/model";
import { labelsOnBlur } from "./model";
import { useEndOnUnmount } from "./useEndOnUnmount";
import type { EditorActions } from "./useEditorActions";

/**
 * "Description": a click edits; Save sends the text as typed (even
 * unchanged), and a failed save leaves the editor open. The edit belongs to
 * its task: another task or closing drops it.
 */
export function DescriptionEditor({ task, actions }: { task: Task; actions: EditorActions }) {
  const [editing, setEditing] = useState(false);
  const [buffer, setBuffer] = useState("");
  const open = () => {
    setBuffer(task.description ?? "");
    setEditing(true);
  };
  const save = async () => {
    if (await actions.update({ id: task._id, description: buffer }, "Description updated")) setEditing(false);
  };
  return (
    <div>
      <PencilLabel label="Description" tooltip="Edit description" onClick={open} />
      {editing ? (
        <>
          <TextArea
            label="Description"
            hideLabel
            autoFocus
            rows={5}
            className="editor-input"
            value={buffer}
            onChange={(e) => setBuffer(e.target.value)}
            onKeyDown={(e) => {
              if (e.key !== "Escape") return;
              // Drops the edit only; the drawer stays open.
              e.stopPropagation();
              setEditing(false);
            }}
          />
          <div className="editor-buttons">
            <Button className="editor-button" run={save}>
              Save
            </Button>
            <Button className="editor-button" onClick={() => setEditing(false)}>
              Cancel
            </Button>
          </div>
        </>
      ) : task.description ? (
        // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- a click on the text mirrors the "Edit description" button
        <div className="editor-text" title="Click to edit" onClick={open}>
          {task.description}
        </div>
      ) : (
        // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- a click on the text mirrors the "Edit description" button
        <div className="editor-empty" onClick={open}>
          Add a description...
        </div>
      )}
    </div>
  );
}

/**
 * "Labels": Enter saves (even unchanged), Escape drops, leaving the input
 * saves only a changed list. An edit still open when its task leaves the
 * drawer is treated as leaving the input, and saved to that task.
 */
export function LabelsEditor({ task, actions }: { task: Task; actions: EditorActions }) {
  const tags = task.tags ?? [];
  const [editing, setEditing] = useState(false);
  const [buffer, setBuffer] = useState("");
  const pending = useRef<{ id: string; text: string; tags: readonly string[] } | null>(null);

  const open = () => {
    const text = tags.join(", ");
    setBuffer(text);
    pending.current = { id: task._id, text, tags };
    setEditing(true);
  };
  const finish = (mode: "enter" | "blur" | "escape") => {
    const edit = pending.current;
    pending.current = null;
    setEditing(false);
    if (!edit || mode === "escape") return;
    const next = mode === "enter" ? parseTags(edit.text) : labelsOnBlur(edit.text, edit.tags);
    if (next !== null) void actions.update({ id: edit.id, tags: next }, "Tags updated");
  };
  useEndOnUnmount(() => finish("blur"));

  return (
    <div>
      <PencilLabel label="Labels" tooltip="Edit tags" onClick={open} />
      {editing ? (
        <>
          <TextField
            label="Labels"
            hideLabel
            autoFocus
            className="editor-input"
            placeholder="frontend, api, urgent..."
            value={buffer}
            onChange={(e) => {
              setBuffer(e.target.value);
              if (pending.current) pending.current = { ...pending.current, text: e.target.value };
            }}
            onKeyDown={(e) => {
              if (e.key === "Enter") finish("enter");
              if (e.key === "Escape") {
                // Drops the edit only; the drawer stays open.
                e.stopPropagation();
                finish("escape");
              }
            }}
            onBlur={() => finish("blur")}
          />
          <div className="tc-hint">Comma separated. Press Enter to save.</div>
        </>
      ) : tags.length > 0 ? (
        // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- a click on the tags mirrors the "Edit tags" button
        <div title="Click to edit" onClick={open} className="editor-clickable">
          {tags.map((tag) => (
            <span key={tag} className="editor-chip">
              {tag}
            </span>
          ))}
        </div>
      ) : (
        // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- a click on the text mirrors the "Edit tags" button
        <div className="editor-empty" onClick={open}>
          Add tags...
        </div>
      )}
    </div>
  );
}

function PencilLabel({ label, tooltip, onClick }: { label: string; tooltip: string; onClick: () => void }) {
  return (
    <div className="editor-label">
      {label}
      <Button className="editor-pencil" title={tooltip} aria-label={tooltip} onClick={onClick}>
        ✎
      </Button>
    </div>
  );
}
