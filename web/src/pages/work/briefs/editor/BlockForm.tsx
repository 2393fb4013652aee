import { useState } from "react";
import type { FrameBlock } from "../../../../frame/backend/api";
import { BLOCK_TYPES } from "../../../../frame/page/frameBlocks";
import { formPlaceholder, formRows, saveBlockForm } from "./blocks";

export interface BlockFormProps {
  block: FrameBlock;
  onSave(block: FrameBlock): void;
  onClose(): void;
}

/** The form of one block: its type and content; keystrokes stay inside it until "Save block". */
export function BlockForm({ block, onSave, onClose }: BlockFormProps) {
  const [type, setType] = useState(block.type);
  const [content, setContent] = useState(block.content);
  const [error, setError] = useState("");

  const save = () => {
    const out = saveBlockForm(block, { type, content });
    if (!out.ok) {
      setError(out.error);
      return;
    }
    setError("");
    onSave(out.block);
    onClose();
  };

  return (
    <div className="fe-form no-print" onClick={(e) => e.stopPropagation()} data-testid="block-form">
      <label className="fe-form-type">
        Type:
        <select value={type} onChange={(e) => setType(e.target.value)}>
          {BLOCK_TYPES.map((t) => (
            <option key={t.type} value={t.type}>
              {t.label}
            </option>
          ))}
        </select>
      </label>
      {type !== "divider" && (
        <textarea
          className="fe-form-content"
          aria-label="Block content"
          rows={formRows(block.type)}
          value={content}
          placeholder={formPlaceholder(block.type, type)}
          onChange={(e) => setContent(e.target.value)}
        />
      )}
      {error && (
        <div className="fe-form-error" role="alert">
          {error}
        </div>
      )}
      <div className="fe-form-actions">
        <button type="button" className="briefs-primary" onClick={save}>
          Save block
        </button>
        <button type="button" onClick={onClose}>
          Cancel
        </button>
      </div>
    </div>
  );
}
