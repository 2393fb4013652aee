import { Menu } from "../../../../frame/design";
import { BLOCK_TYPES, type BlockType } from "../../../../frame/page";

/** A dashed line with "+ Add block" in its middle; the menu offers the nine types in three columns. */
export function AddBlockMenu({ onAdd }: { onAdd(type: BlockType): void }) {
  return (
    <div className="fe-add no-print">
      <div className="fe-add-line" />
      <Menu
        buttonProps={{ className: "fe-add-button" }}
        button="+ Add block"
        menuClassName="fe-add-menu"
        items={BLOCK_TYPES.map((t) => ({ key: t.type, className: "druvo-btn", label: t.label, onSelect: () => onAdd(t.type) }))}
      />
    </div>
  );
}
