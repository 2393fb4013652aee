import type { Task } from "../../../frame/backend";
import { BigNumber, Button, MonoLabel, Sticker, SquiggleUnderline, type StickerTone } from "../../../frame/design";
import { boardStats, titleWithoutLeadingTag } from "../common/model";
import "./board.css";

export interface CountStickerProps {
  label: string;
  count: number;
  tone: StickerTone;
  rotate: number;
}

/** A labelled count on a turned sticker. */
export function CountSticker({ label, count, tone, rotate }: CountStickerProps) {
  return (
    <Sticker size={11} tone={tone} rotate={rotate} style={{ display: "inline-flex", alignItems: "baseline", gap: 8 }}>
      <span>{label}</span>
      <span data-testid="count" className="tb-sticker-count">
        {count}
      </span>
    </Sticker>
  );
}

export interface TaskStatsHeaderProps {
  tasks: readonly Task[];
  onJumpToTask?: (taskId: string) => void;
}

/** The figures over the given tasks: open count, review headline, the four stickers and the oldest pending review. */
export function TaskStatsHeader({ tasks, onJumpToTask }: TaskStatsHeaderProps) {
  const stats = boardStats(tasks, Date.now());
  const oldest = stats.oldestPending;
  return (
    <section aria-label="Task statistics" className="tb-stats">
      <div className="tb-stats-live">
        <MonoLabel>TASKS · LIVE</MonoLabel>
        <span aria-hidden="true" className="tb-stats-rule" />
        <MonoLabel>{`${stats.open} OPEN`}</MonoLabel>
      </div>
      <div className="tb-stats-headline">
        <BigNumber size={38} weight={800}>
          {stats.review}
        </BigNumber>
        <span className="tb-stats-eyes">
          <SquiggleUnderline tone="coral">need your eyes.</SquiggleUnderline>
        </span>
      </div>
      <div className="tb-stickers">
        <CountSticker label="TODO" count={stats.counts.todo} tone="cream" rotate={-2} />
        <CountSticker label="IN PROGRESS" count={stats.counts.in_progress} tone="yellow" rotate={-2} />
        <CountSticker label="REVIEW" count={stats.counts.review} tone="coral" rotate={2} />
        <CountSticker label="DONE" count={stats.counts.done} tone="green" rotate={-2} />
      </div>
      {oldest && (
        <div data-testid="oldest-pending" className="tb-oldest">
          <span aria-hidden="true" className="tb-oldest-mark">
            !
          </span>
          <MonoLabel style={{ flexShrink: 0 }}>OLDEST PENDING</MonoLabel>
          <span title={oldest.task.title} className="tb-oldest-title">
            {titleWithoutLeadingTag(oldest.task.title)}
            <span className="tb-muted">{` · waiting ${oldest.waitingDays}d`}</span>
          </span>
          {onJumpToTask && (
            <Button className="tb-review-now" onClick={() => onJumpToTask(oldest.task._id)}>
              Review now →
            </Button>
          )}
        </div>
      )}
    </section>
  );
}
