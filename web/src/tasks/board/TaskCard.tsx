import { useDraggable, useDroppable } from "@dnd-kit/core";
import { memo, useState, type CSSProperties, type ReactNode } from "react";
import { toast } from "sonner";
import type { Task } from "../../frame/backend/api";
import { PulseDot, palette, relativeAge, safeHref, useThemeTokens } from "../../frame/design";
import { openExternal } from "../../frame/desktop";
import { depthColor, priorityDotColors, tint, tones } from "./colors";
import { Icon } from "./icons";
import { collabLabel, persistentLabel, sameTask, shownTitle, titleTag } from "./model";
import { countRender } from "./renderCounts";
import { callMessage } from "../../frame/backend/callMessage";

const badge = (color: string): CSSProperties => ({
  display: "inline-flex",
  alignItems: "center",
  gap: 4,
  fontSize: 10.5,
  fontWeight: 600,
  padding: "1px 6px",
  borderRadius: 4,
  background: tint(color, 16),
  color: "inherit",
  whiteSpace: "nowrap",
});

function PriorityDot({ priority }: { priority?: string }) {
  const color = (priority && priorityDotColors[priority]) || tones.grey;
  return <span title={priority} aria-label={priority ? `Priority ${priority}` : undefined} style={{ width: 8, height: 8, borderRadius: "50%", background: color, flexShrink: 0 }} />;
}

/** The tag, the priority dot and the shown title: what the card and its floating copy share. */
function CardHead({ task, extra }: { task: Task; extra?: ReactNode }) {
  const t = useThemeTokens();
  const tag = titleTag(task.title ?? "");
  return (
    <>
      <div style={{ display: "flex", alignItems: "center", gap: 6, minHeight: 14 }}>
        {tag !== undefined && <span style={{ fontFamily: palette.mono, fontSize: 10.5, color: t.fgMuted }}>{tag}</span>}
        <span style={{ flex: 1 }} />
        {extra}
        <PriorityDot priority={task.priority} />
      </div>
      <div
        data-testid="card-title"
        style={{ fontSize: 13.5, fontWeight: 600, lineHeight: 1.3, marginTop: 4, display: "-webkit-box", WebkitLineClamp: 2, WebkitBoxOrient: "vertical", overflow: "hidden" }}
      >
        {shownTitle(task.title)}
      </div>
    </>
  );
}

/** The copy that follows the pointer while a card is dragged. */
export function FloatingCard({ task }: { task: Task }) {
  const t = useThemeTokens();
  return (
    <div data-testid="drag-overlay" style={{ width: 280, padding: "10px 12px", borderRadius: 10, border: `1.5px solid ${palette.blue}`, background: t.bgSoft, color: t.fg, opacity: 0.9, cursor: "grabbing", fontFamily: palette.sans }}>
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
}

const sameCard = (a: TaskCardProps, b: TaskCardProps) => a.slug === b.slug && a.onSelect === b.onSelect && a.onStart === b.onStart && sameTask(a.task, b.task);

/** One task on the board: the whole card drags, a click selects it. Draws again only when its own task changes. */
export const TaskCard = memo(function TaskCard({ task, slug, onSelect, onStart }: TaskCardProps) {
  countRender(`card:${task._id}`);
  const t = useThemeTokens();
  const [hover, setHover] = useState(false);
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
      <span title={task.riskReason} style={{ ...badge(tones.red), padding: "0 4px" }}>⚠</span>
    ) : task.riskLevel === "review_required" ? (
      <span title={task.riskReason} style={{ ...badge(tones.amber), padding: "0 4px" }}>⚡</span>
    ) : null;

  return (
    <div
      ref={setRef}
      {...drag.attributes}
      {...drag.listeners}
      role="button"
      aria-label={task.title}
      data-testid="task-card"
      data-task-id={task._id}
      onClick={() => onSelect(task._id)}
      onMouseEnter={() => setHover(true)}
      onMouseLeave={() => setHover(false)}
      style={{
        padding: "10px 12px",
        borderRadius: 10,
        border: `1px solid ${t.line}`,
        background: t.bgSoft,
        color: t.fg,
        cursor: "pointer",
        opacity: drag.isDragging ? 0.5 : 1,
        fontFamily: palette.sans,
        touchAction: "none",
      }}
    >
      <CardHead task={task} extra={risk} />
      {(task.schedule?.type === "recurring" || (task.scheduledAt ?? 0) > now) && (
        <div style={{ display: "flex", gap: 6, marginTop: 3, fontSize: 12, color: t.fgMuted }}>
          {task.schedule?.type === "recurring" && <span title={`Recurring every ${task.schedule.intervalMinutes} min`}>↻</span>}
          {(task.scheduledAt ?? 0) > now && <span title={`Scheduled: ${new Date(task.scheduledAt!).toLocaleString()}`} style={{ display: "inline-flex" }}>
              <Icon name="clock" />
            </span>}
        </div>
      )}
      <div data-testid="card-badges" style={{ display: "flex", flexWrap: "wrap", alignItems: "center", gap: 4, marginTop: 8, fontSize: 10.5, color: t.fgSoft }}>
        {collab !== undefined && (
          <span style={badge(tones.teal)}>
            <PulseDot c={tones.teal} size={6} />
            {collab}
          </span>
        )}
        {task.status === "testing" && <span style={badge(tones.cyan)}>Testing</span>}
        {depth > 1 && (
          <span style={badge(depthColor(depth))}>
            <span aria-hidden="true">↗</span>
            {`Depth ${depth}/5`}
          </span>
        )}
        {task.persistent && (
          <span style={badge(tones.green)}>
            <PulseDot c={tones.green} size={6} />
            {persistentLabel(task)}
          </span>
        )}
        {locked && (
          <span title={`Locked by ${locked}`} style={badge(tones.grey)}>
            <Icon name="lock" size={10} />Locked
          </span>
        )}
        {task.status === "backlog" && <span style={badge(tones.grey)}>Backlog</span>}
        {slug !== undefined && <span style={badge(palette.blue)}>{slug}</span>}
        {task.assignedTo && <span style={badge(palette.violet)}>@{task.assignedTo}</span>}
        {task.tags?.[0] !== undefined && <span style={badge(tones.grey)}>{task.tags[0]}</span>}
        {link !== undefined && (
          <a
            href={link}
            target="_blank"
            rel="noopener noreferrer"
            referrerPolicy="no-referrer"
            aria-label="Open the linked issue"
            onClick={(e) => {
              // Opens in the system browser inside the desktop, in a new tab elsewhere; never selects the task.
              e.preventDefault();
              e.stopPropagation();
              openExternal(link).catch((err: unknown) => toast.error(callMessage(err)));
            }}
            onPointerDown={(e) => e.stopPropagation()}
            style={{ marginLeft: "auto", color: t.fgMuted, textDecoration: "none" }}
          >
            ↗
          </a>
        )}
      </div>
      {hover && (
        <div style={{ display: "flex", alignItems: "center", marginTop: 8, fontSize: 11, color: t.fgMuted }}>
          <span style={{ flex: 1 }}>{task.createdAt !== undefined ? `Created ${relativeAge(task.createdAt)} ago` : null}</span>
          {task.status === "todo" && (
            <button
              type="button"
              disabled={Boolean(locked)}
              title={locked ? `Locked by ${locked}` : "Start Working"}
              onClick={(e) => {
                e.stopPropagation();
                onStart(task._id);
              }}
              onPointerDown={(e) => e.stopPropagation()}
              style={{
                fontSize: 11,
                padding: "2px 8px",
                borderRadius: 5,
                border: `1px solid ${t.line}`,
                background: "transparent",
                color: t.fg,
                cursor: locked ? "not-allowed" : "pointer",
                opacity: locked ? 0.45 : 1,
              }}
            >
              ▶ Start
            </button>
          )}
        </div>
      )}
    </div>
  );
}, sameCard);
