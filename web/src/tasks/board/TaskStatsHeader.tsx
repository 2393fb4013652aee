import type { Task } from "../../frame/backend/api";
import { BigNumber, MonoLabel, Sticker, SquiggleUnderline, hardShadow, palette, useThemeTokens } from "../../frame/design";
import { tint } from "./colors";
import { boardStats, titleWithoutLeadingTag } from "./model";

export interface CountStickerProps {
  label: string;
  count: number;
  bg: string;
  rotate: number;
}

/** A labelled count on a turned sticker. */
export function CountSticker({ label, count, bg, rotate }: CountStickerProps) {
  return (
    <Sticker size={11} bg={bg} rotate={rotate} style={{ display: "inline-flex", alignItems: "baseline", gap: 8 }}>
      <span>{label}</span>
      <span data-testid="count" style={{ fontSize: 22, fontVariantNumeric: "tabular-nums", fontFamily: palette.sans, fontWeight: 800 }}>
        {count}
      </span>
    </Sticker>
  );
}

export interface TaskStatsHeaderProps {
  tasks: readonly Task[];
  onJumpToTask?: (taskId: string) => void;
  dark?: boolean;
}

/** The figures over the given tasks: open count, review headline, the four stickers and the oldest pending review. */
export function TaskStatsHeader({ tasks, onJumpToTask, dark }: TaskStatsHeaderProps) {
  const t = useThemeTokens(dark);
  const stats = boardStats(tasks, Date.now());
  const oldest = stats.oldestPending;
  return (
    <section
      aria-label="Task statistics"
      style={{ fontFamily: palette.sans, borderBottom: `1px dashed ${t.line}`, padding: "4px 0 16px", marginBottom: 16, color: t.fg }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 10, color: t.fgMuted }}>
        <MonoLabel>TASKS · LIVE</MonoLabel>
        <span aria-hidden="true" style={{ width: 1, height: 12, background: t.line }} />
        <MonoLabel>{`${stats.open} OPEN`}</MonoLabel>
      </div>
      <div style={{ display: "flex", alignItems: "baseline", gap: 12, margin: "8px 0 14px", flexWrap: "wrap" }}>
        <BigNumber size={38} weight={800}>
          {stats.review}
        </BigNumber>
        <span style={{ fontSize: 38, fontWeight: 800, letterSpacing: -1.4, lineHeight: 0.95 }}>
          <SquiggleUnderline c={palette.coral}>need your eyes.</SquiggleUnderline>
        </span>
      </div>
      <div style={{ display: "flex", gap: 10, flexWrap: "wrap" }}>
        <CountSticker label="TODO" count={stats.counts.todo} bg={palette.cream} rotate={-2} />
        <CountSticker label="IN PROGRESS" count={stats.counts.in_progress} bg={palette.yellow} rotate={-2} />
        <CountSticker label="REVIEW" count={stats.counts.review} bg={palette.coral} rotate={2} />
        <CountSticker label="DONE" count={stats.counts.done} bg={palette.green} rotate={-2} />
      </div>
      {oldest && (
        <div
          data-testid="oldest-pending"
          style={{ display: "flex", alignItems: "center", gap: 10, marginTop: 14, padding: "8px 10px", borderRadius: 8, background: tint(palette.coral, 14), minWidth: 0 }}
        >
          <span
            aria-hidden="true"
            style={{ width: 18, height: 18, flexShrink: 0, background: palette.coral, color: palette.ink, display: "inline-flex", alignItems: "center", justifyContent: "center", fontWeight: 800, fontSize: 12 }}
          >
            !
          </span>
          <MonoLabel style={{ flexShrink: 0 }}>OLDEST PENDING</MonoLabel>
          <span title={oldest.task.title} style={{ flex: 1, minWidth: 0, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", fontSize: 13 }}>
            {titleWithoutLeadingTag(oldest.task.title)}
            <span style={{ color: t.fgMuted }}>{` · waiting ${oldest.waitingDays}d`}</span>
          </span>
          {onJumpToTask && (
            <button
              type="button"
              onClick={() => onJumpToTask(oldest.task._id)}
              style={{
                flexShrink: 0,
                cursor: "pointer",
                fontFamily: palette.sans,
                fontWeight: 700,
                fontSize: 12,
                padding: "4px 10px",
                borderRadius: 6,
                border: `1.25px solid ${palette.ink}`,
                background: palette.cream,
                color: palette.ink,
                boxShadow: hardShadow(palette.coral, 2, 2),
              }}
            >
              Review now →
            </button>
          )}
        </div>
      )}
    </section>
  );
}
