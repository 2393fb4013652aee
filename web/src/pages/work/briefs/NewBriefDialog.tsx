import { useRef, useState, type KeyboardEvent } from "react";
import type { FrameType } from "../../../frame/backend/api";
import { palette } from "../../../frame/design";
import { BRIEF_TYPES, type NewBriefInput } from "./model";

export interface NewBriefDialogProps {
  onClose(): void;
  /** Creates the brief; resolves true when it was created. */
  onCreate(input: NewBriefInput): Promise<boolean>;
}

/** The modal that creates a blank brief; clicking outside it closes it. */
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
    <div className="briefs-overlay" onClick={onClose} data-testid="new-brief-overlay">
      <div className="briefs-dialog" role="dialog" aria-modal="true" aria-labelledby="new-brief-heading" onClick={(e) => e.stopPropagation()}>
        <h2 id="new-brief-heading">New Brief</h2>
        <p className="briefs-dialog-line">Create a shareable document, dashboard, or report.</p>
        <label className="briefs-field">
          <span>
            Title <span style={{ color: palette.coral }}>*</span>
          </span>
          <input autoFocus value={title} placeholder="e.g. Q1 2026 Revenue Report" onChange={(e) => setTitle(e.target.value)} onKeyDown={titleKey} />
        </label>
        <label className="briefs-field">
          <span>Description</span>
          <textarea rows={2} value={description} placeholder="Optional description..." onChange={(e) => setDescription(e.target.value)} />
        </label>
        <div className="briefs-field">
          <span>Type</span>
          <div className="briefs-type-choices" role="group" aria-label="Type">
            {BRIEF_TYPES.map((t) => (
              <button
                key={t.type}
                type="button"
                aria-pressed={type === t.type}
                onClick={() => setType(t.type)}
                style={type === t.type ? { borderColor: t.color, background: `${t.color}1a` } : undefined}
              >
                <span aria-hidden="true">{t.mark}</span> {t.name}
              </button>
            ))}
          </div>
        </div>
        <div className="briefs-dialog-actions">
          <button type="button" onClick={onClose}>
            Cancel
          </button>
          <button type="button" className="briefs-primary" disabled={!canCreate} onClick={() => void submit()}>
            {creating ? "Creating…" : "Create Brief"}
          </button>
        </div>
      </div>
    </div>
  );
}
