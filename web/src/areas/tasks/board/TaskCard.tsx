import { useDraggable, useDroppable } from "@dnd-kit/core";
import { memo, useState, type CSSProperties, type ReactNode } from "react";
import type { Task } from "../../../frame/backend";
import { Button, PulseDot, accentVar, relativeAge, safeHref, dataTone } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { depthColor, priorityDotColors, tones } from "../common/colors";
import { Icon } from "./icons";
import { cardStateText, collabLabel, persistentLabel, sameTask, shownTitle, titleTag } from "../common/model";
import { countRender } from "./renderCounts";
import "./board.css";

/** The hue a badge or dot is washed with, read by its class. */
const tone = (color: string) => ({ "--tone": color }) as CSSProperties;

function Badge({ color, title, className, children }: { color: string; title?: string; className?: string; children: ReactNode }) {
  return (
    <span title={title} className={className ? `tb-badge ${className}` : "tb-badge"} style={tone(color)}>
      {children}
    </span>
  );
}

function PriorityDot({ priority }: { priority?: string }) {
  const color = (priority && priorityDotColors[priority]) || tones.grey;
  // The card's main control reads the priority in words.
  return <span title={priority} aria-hidden="true" className="tb-dot" style={tone(color)} />;
}

/** The tag, the priority dot and the shown title: what the card and its floating copy share. */
function CardHead({ task, extra }: { task: Task; extra?: ReactNode }) {
  const tag = titleTag(task.title ?? "");
  return (
    <>
      <span className="tb-card-top">
        {tag !== undefined && <span className="tb-card-tag">{tag}</span>}
        <span className="tb-grow" />
        {extra}
        <PriorityDot priority={task.priority} />
      </span>
      <span data-testid="card-title" className="tb-card-title">
        {shownTitle(task.title)}
      </span>
    </>
  );
}

/** The copy that follows the pointer while a card is dragged. */
export function FloatingCard({ task }: { task: Task }) {
  return (
    <div data-testid="drag-overlay" className="tb-floating">
      <CardHead task={task} />
    </div>
  );
}

export interface TaskCardProps {
  task: Task;
  /** The project badge's text (`projectSlug`), none while the projects load or without a project. */
  slug: string | undefined;
  onSelect: (id: string) => void;
  onStart: (id: string) => void;
  /** Opens "Move to…" for the task: the keyboard's way to another column. */
  onMove: (id: string) => void;
}

const sameCard = (a: TaskCardProps, b: TaskCardProps) =>
  a.slug === b.slug && a.onSelect === b.onSelect && a.onStart === b.onStart && a.onMove === b.onMove && sameTask(a.task, b.task);

/** Whether the focus came by keyboard: the pointer's own focus (a click) does not count. */
function focusedByKeyboard(el: Element): boolean {
  try {
    return el.matches(":focus-visible");
  } catch {
    return false;
  }
}

/**
 * One task on the board: the whole card drags and a click anywhere selects
 * it. Its main control (the tag, the title and the state read after them)
 * opens it from the keyboard; the linked-issue link and the footer's actions
 * stand beside that control. The footer shows under the pointer, and while
 * the keyboard's focus is in the card, where it also offers "Move to…".
 * Draws again only when its own task changes.
 */
export const TaskCard = memo(function TaskCard({ task, slug, onSelect, onStart, onMove }: TaskCardProps) {
  countRender(`card:${task._id}`);
  const [hover, setHover] = useState(false);
  const [focused, setFocused] = useState(false);
  const drag = useDraggable({ id: task._id });
  const drop = useDroppable({ id: task._id });
  const setRef = (node: HTMLElement | null) => {
    drag.setNodeRef(node);
    drop.setNodeRef(node);
  };
  const now = Date.now();
  const collab = collabLabel(task);
  const depth = task.escalationDepth ?? 0;
  const link = task.externalUrl ? safeHref(task.externalUrl) : undefined;
  const locked = task.executionLockedBy;
  const risk =
    task.riskLevel === "dangerous" ? (
      <Badge color={tones.red} title={task.riskReason} className="tb-risk">
        ⚠
      </Badge>
    ) : task.riskLevel === "review_required" ? (
      <Badge color={tones.amber} title={task.riskReason} className="tb-risk">
        ⚡
      </Badge>
    ) : null;

  const age = task.createdAt !== undefined ? relativeAge(task.createdAt) : undefined;

  return (
    // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- the card's click mirrors its main button
    <div
      ref={setRef}
      {...drag.listeners}
      data-testid="task-card"
      data-composite-card
      data-task-id={task._id}
      data-dragging={drag.isDragging || undefined}
      onClick={() => onSelect(task._id)}
      onMouseEnter={() => setHover(true)}
      onMouseLeave={() => setHover(false)}
      onFocus={(e) => {
        if (focusedByKeyboard(e.target)) setFocused(true);
      }}
      onBlur={(e) => {
        if (!e.currentTarget.contains(e.relatedTarget)) setFocused(false);
      }}
      className="tb-card"
    >
      {/* A press on it reaches the card's own click, which selects the task. */}
      <button type="button" data-testid="card-open" aria-describedby={drag.attributes["aria-describedby"]} className="druvo-card-open tb-card-main">
        <CardHead task={task} extra={risk} />
        <span className="druvo-visually-hidden">, {cardStateText(task, age)}</span>
        {(task.schedule?.type === "recurring" || (task.scheduledAt ?? 0) > now) && (
          <span className="tb-card-when">
            {task.schedule?.type === "recurring" && <span title={`Recurring every ${task.schedule.intervalMinutes} min`}>↻</span>}
            {(task.scheduledAt ?? 0) > now && (
              <span title={`Scheduled: ${new Date(task.scheduledAt!).toLocaleString()}`} className="tb-card-clock">
                <Icon name="clock" />
              </span>
            )}
          </span>
        )}
      </button>
      <div data-testid="card-badges" className="tb-card-badges">
        {collab !== undefined && (
          <Badge color={tones.teal}>
            <PulseDot style={dataTone(tones.teal)} size={6} />
            {collab}
          </Badge>
        )}
        {task.status === "testing" && <Badge color={tones.cyan}>Testing</Badge>}
        {depth > 1 && (
          <Badge color={depthColor(depth)}>
            <span aria-hidden="true">↗</span>
            {`Depth ${depth}/5`}
          </Badge>
        )}
        {task.persistent && (
          <Badge color={tones.green}>
            <PulseDot style={dataTone(tones.green)} size={6} />
            {persistentLabel(task)}
          </Badge>
        )}
        {locked && (
          <Badge color={tones.grey} title={`Locked by ${locked}`}>
            <Icon name="lock" size={10} />
            Locked
          </Badge>
        )}
        {task.status === "backlog" && <Badge color={tones.grey}>Backlog</Badge>}
        {slug !== undefined && <Badge color={accentVar("blue")}>{slug}</Badge>}
        {task.assignedTo && <Badge color={accentVar("violet")}>@{task.assignedTo}</Badge>}
        {task.tags?.[0] !== undefined && <Badge color={tones.grey}>{task.tags[0]}</Badge>}
        {link !== undefined && (
          <OutsideLink
            href={link}
            referrerPolicy="no-referrer"
            aria-label="Open the linked issue"
            className="tb-card-link"
            onPointerDown={(e) => e.stopPropagation()}
          >
            ↗
          </OutsideLink>
        )}
      </div>
      {(hover || focused) && (
        <div className="tb-card-foot">
          <span className="tb-grow">{age !== undefined ? `Created ${age} ago` : null}</span>
          {task.status === "todo" && (
            <Button
              disabled={Boolean(locked)}
              title={locked ? `Locked by ${locked}` : "Start Working"}
              className="tb-start"
              onClick={(e) => {
                e.stopPropagation();
                onStart(task._id);
              }}
              onPointerDown={(e) => e.stopPropagation()}
            >
              ▶ Start
            </Button>
          )}
          {focused && (
            <Button
              className="tb-start"
              onClick={(e) => {
                e.stopPropagation();
                onMove(task._id);
              }}
              onPointerDown={(e) => e.stopPropagation()}
            >
              Move to…
            </Button>
          )}
        </div>
      )}
    </div>
  );
}, sameCard);
