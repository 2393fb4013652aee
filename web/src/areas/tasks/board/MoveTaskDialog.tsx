import { Button, Dialog } from "../../../frame/design";
import { boardColumns, columnOfStatus, shownTitle, type ColumnKey } from "../common/model";
import type { Task } from "../../../frame/backend";
import "./board.css";

export interface MoveTaskDialogProps {
  task: Task;
  /** The column chosen: handled as a drop of the card on that column. */
  onChoose: (column: ColumnKey) => void;
  onClose: () => void;
}

/**
 * "Move to…": the board's columns as buttons, the keyboard's way to move a
 * card. Every column is offered, as every column takes a drop; the card's
 * own column says so and, like a drop there, changes nothing.
 */
export function MoveTaskDialog({ task, onChoose, onClose }: MoveTaskDialogProps) {
  const current = columnOfStatus(task.status);
  return (
    <Dialog title={`Move “${shownTitle(task.title)}” to…`} width={360} testId="move-task" onClose={onClose}>
      <div role="group" aria-label="Columns" className="tb-move-columns">
        {boardColumns.map((column) => (
          <Button
            key={column.key}
            data-autofocus={column.key === current ? true : undefined}
            aria-current={column.key === current ? "true" : undefined}
            className="tb-move-column"
            onClick={() => onChoose(column.key)}
          >
            <span aria-hidden="true">{column.icon}</span>
            {column.label}
            {column.key === current && <span className="tb-muted"> (current)</span>}
          </Button>
        ))}
      </div>
    </Dialog>
  );
}
