import { useState } from "react";
import type { FrameBlock } from "../../../../frame/backend";
import { Button, Select, TextArea } from "../../../../frame/design";
import { BLOCK_TYPES } from "../../../../frame/page";

const typeOptions = BLOCK_TYPES.map((t) => ({ value: t.type, label: t.label }));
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
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- keeps the form's presses from selecting the block around it
    <div className="fe-form no-print" onClick={(e) => e.stopPropagation()} data-testid="block-form">
      <Select label="Type:" fieldClassName="fe-form-type" value={type} options={typeOptions} onChange={(e) => setType(e.target.value)} />
      {type !== "divider" && (
        <TextArea
          label="Block content"
          hideLabel
          className="fe-form-content"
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
        <Button className="briefs-primary" onClick={save}>
          Save block
        </Button>
        <Button onClick={onClose}>Cancel</Button>
      </div>
    </div>
  );
}
