import type { Task } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { PriorityBadge, StatusBadge } from "../common/Badges";
import { titleTag } from "../common/model";
import { headerChips, neighbour, positionText } from "./model";

export interface DrawerHeaderProps {
  task: Task;
  order: readonly Task[];
  expanded: boolean;
  onSelect: (id: string) => void;
  onExpand: () => void;
  onDelete: () => void;
  onClose: () => void;
}

/** Navigation among the active tasks, the badges, the chips and the panel's buttons. */
export function DrawerHeader({ task, order, expanded, onSelect, onExpand, onDelete, onClose }: DrawerHeaderProps) {
  const tag = titleTag(task.title ?? "");
  const previous = neighbour(order, task._id, -1);
  const next = neighbour(order, task._id, 1);
  return (
    <header className="drawer-header">
      {order.length > 1 && (
        <div className="drawer-nav">
          <Button
            className="drawer-icon"
            title="Previous task (Alt+←)"
            aria-label="Previous task"
            disabled={previous === undefined}
            onClick={() => previous && onSelect(previous)}
          >
            ‹
          </Button>
          <span data-testid="drawer-position">{positionText(order, task._id)}</span>
          <Button className="drawer-icon" title="Next task (Alt+→)" aria-label="Next task" disabled={next === undefined} onClick={() => next && onSelect(next)}>
            ›
          </Button>
        </div>
      )}
      <PriorityBadge priority={task.priority ?? "medium"} />
      {tag && <span className="drawer-tag">{tag}</span>}
      <span className="drawer-title" data-testid="drawer-title">
        {task.title}
      </span>
      {task.status && <StatusBadge status={task.status} />}
      {headerChips(task).map((chip) => {
        const body = (
          <>
            {chip.icon && <span aria-hidden="true">{chip.icon}</span>} {chip.text}
          </>
        );
        return chip.href ? (
          <a key={chip.key} className="drawer-chip" title={chip.tooltip} href={chip.href} data-tone={chip.tone}>
            {body}
          </a>
        ) : (
          <span key={chip.key} className="drawer-chip" title={chip.tooltip} data-tone={chip.tone}>
            {body}
          </span>
        );
      })}
      <span className="drawer-grow" />
      <Button
        className="drawer-icon"
        title={expanded ? "Collapse panel" : "Expand panel"}
        aria-label={expanded ? "Collapse panel" : "Expand panel"}
        onClick={onExpand}
      >
        {expanded ? "⇥" : "⇤"}
      </Button>
      <Button className="drawer-icon" title="Delete task" aria-label="Delete task" onClick={onDelete}>
        🗑
      </Button>
      <Button className="drawer-icon" aria-label="Close" onClick={onClose}>
        ×
      </Button>
    </header>
  );
}
