import { useState } from "react";
import { Button } from "../../../../frame/design";
import { BLOCK_TYPES, type BlockType } from "../../../../frame/page/frameBlocks";

/** A dashed line with "+ Add block" in its middle; the menu offers the nine types in three columns. */
export function AddBlockMenu({ onAdd }: { onAdd(type: BlockType): void }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="fe-add no-print" onClick={(e) => e.stopPropagation()}>
      <div className="fe-add-line" />
      <Button className="fe-add-button" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
        + Add block
      </Button>
      {open && (
        <div className="fe-add-menu" role="menu">
          {BLOCK_TYPES.map((t) => (
            <Button
              key={t.type}
              role="menuitem"
              onClick={() => {
                setOpen(false);
                onAdd(t.type);
              }}
            >
              {t.label}
            </Button>
          ))}
        </div>
      )}
    </div>
  );
}
