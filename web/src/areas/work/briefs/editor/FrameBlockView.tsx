import { memo } from "react";
import type { FrameBlock } from "../../../../frame/backend";
import { BriefBlock, blockLabel } from "../../../../frame/page";
import { Button } from "../../../../frame/design";
import { BlockForm } from "./BlockForm";

export interface BlockActions {
  select(id: string): void;
  openForm(id: string | null): void;
  save(block: FrameBlock): void;
  move(index: number, direction: -1 | 1): void;
  remove(id: string): void;
}

export interface FrameBlockViewProps {
  block: FrameBlock;
  index: number;
  count: number;
  accent: string;
  presentation: boolean;
  editing: boolean;
  selected: boolean;
  formOpen: boolean;
  actions: BlockActions;
}

/** One block of the brief; in edit mode selectable, with its toolbar and form when selected. */
export const FrameBlockView = memo(function FrameBlockView({
  block,
  index,
  count,
  accent,
  presentation,
  editing,
  selected,
  formOpen,
  actions,
}: FrameBlockViewProps) {
  const body = <BriefBlock block={block} first={index === 0} accent={accent} look={presentation ? "slide" : "document"} />;
  if (!editing)
    return (
      <div className="fe-block" data-block-id={block.id}>
        {body}
      </div>
    );
  return (
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- the block's click mirrors its button
    <div
      className={selected ? "fe-block fe-block-editable fe-selected" : "fe-block fe-block-editable"}
      data-block-id={block.id}
      data-testid={`block-${block.id}`}
      data-composite-card
      onClick={() => actions.select(block.id)}
    >
      {/* Selects the block from the keyboard, drawing nothing but the card's focus ring; its press reaches the block's own click. */}
      <button type="button" className="druvo-card-open druvo-visually-hidden" aria-pressed={selected}>
        {`Block ${index + 1}, ${blockLabel(block.type)}`}
      </button>
      {selected && (
        // eslint-disable-next-line jsx-a11y/click-events-have-key-events -- keeps the toolbar's presses from selecting the block again
        <div className="fe-toolbar no-print" role="toolbar" aria-label="Block" onClick={(e) => e.stopPropagation()}>
          <span className="fe-toolbar-type">{blockLabel(block.type)}</span>
          <Button onClick={() => actions.openForm(block.id)}>Edit block</Button>
          <Button disabled={index === 0} onClick={() => actions.move(index, -1)}>
            Move up
          </Button>
          <Button disabled={index === count - 1} onClick={() => actions.move(index, 1)}>
            Move down
          </Button>
          <Button onClick={() => actions.remove(block.id)}>Delete block</Button>
        </div>
      )}
      {body}
      {formOpen && <BlockForm block={block} onSave={actions.save} onClose={() => actions.openForm(null)} />}
    </div>
  );
});
