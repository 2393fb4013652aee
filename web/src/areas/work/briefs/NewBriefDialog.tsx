import { useRef, useState, type CSSProperties, type KeyboardEvent } from "react";
import type { FrameType } from "../../../frame/backend";
import { Button, Dialog, TextArea, TextField } from "../../../frame/design";
import { BRIEF_TYPES } from "./editor/briefTypeModel";
import type { NewBriefInput } from "./model";

export interface NewBriefDialogProps {
  onClose(): void;
  /** Creates the brief; resolves true when it was created. */
  onCreate(input: NewBriefInput): Promise<boolean>;
}

/** The modal that creates a blank brief; a press outside it closes it. */
export function NewBriefDialog({ onClose, onCreate }: NewBriefDialogProps) {
  const [title, setTitle] = useState("");
  const [description, setDescription] = useState("");
  const [type, setType] = useState<FrameType>("report");
  const [creating, setCreating] = useState(false);
  // Set at once, so that a second Enter before the next render creates nothing.
  const running = useRef(false);
  const canCreate = title.trim() !== "" && !creating;

  const submit = async () => {
    if (running.current || title.trim() === "") return;
    running.current = true;
    setCreating(true);
    const created = await onCreate({ title, description, type });
    running.current = false;
    setCreating(false);
    if (created) onClose();
  };
  const titleKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter") {
      e.preventDefault();
      void submit();
    }
  };

  return (
    <Dialog title="New Brief" bare onClose={onClose} width={570} className="briefs-dialog" backdropClassName="briefs-backdrop" testId="new-brief">
      <h2>New Brief</h2>
      <p className="briefs-dialog-line">Create a shareable document, dashboard, or report.</p>
      <TextField
        label="Title *"
        fieldClassName="briefs-field"
        value={title}
        placeholder="e.g. Q1 2026 Revenue Report"
        onChange={(e) => setTitle(e.target.value)}
        onKeyDown={titleKey}
      />
      <TextArea
        label="Description"
        fieldClassName="briefs-field"
        rows={2}
        value={description}
        placeholder="Optional description..."
        onChange={(e) => setDescription(e.target.value)}
      />
      <div className="briefs-field">
        <span>Type</span>
        <div className="briefs-type-choices" role="group" aria-label="Type">
          {BRIEF_TYPES.map((choice) => (
            <Button
              key={choice.type}
              className="briefs-button"
              aria-pressed={type === choice.type}
              style={{ "--tone": choice.color } as CSSProperties}
              onClick={() => setType(choice.type)}
            >
              <span aria-hidden="true">{choice.mark}</span> {choice.name}
            </Button>
          ))}
        </div>
      </div>
      <div className="briefs-dialog-actions">
        <Button className="briefs-button" onClick={onClose}>
          Cancel
        </Button>
        <Button className="briefs-primary briefs-button" disabled={!canCreate} busy={creating} busyLabel="Creating…" onClick={() => void submit()}>
          Create Brief
        </Button>
      </div>
    </Dialog>
  );
}
