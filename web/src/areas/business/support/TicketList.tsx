import type { SupportQueueStats, SupportTicket } from "../../../frame/backend";
import { Button, StatusDot, WindowedList, dataTone } from "../../../frame/design";
import { customerLine, messageCount, priorityColor, queueCounters, sentimentOf, statusFilters, statusLabel, ticketAge, type StatusFilter } from "./queueModel";

export function QueueCounters({ stats }: { stats: SupportQueueStats | null | undefined }) {
  const c = queueCounters(stats);
  return (
    <div className="support-counters" data-testid="queue-counters">
      {(
        [
          ["Open ", c.open],
          ["Negative ", c.negative],
          ["Escalated ", c.escalated],
        ] as const
      ).map(([label, n]) => (
        <div key={label} className="support-card support-counter">
          <span>{label}</span>
          <strong>{n}</strong>
        </div>
      ))}
    </div>
  );
}

export function StatusFilters({ value, onChange }: { value: StatusFilter; onChange: (f: StatusFilter) => void }) {
  return (
    <div className="support-filters" role="group" aria-label="Status filter">
      {statusFilters.map((f) => (
        <Button key={f.id} className="support-tab" aria-pressed={value === f.id} onClick={() => onChange(f.id)}>
          {f.label}
        </Button>
      ))}
    </div>
  );
}

// A row: the subject line and the customer line.
const ROW_HEIGHT = 58;
const ROW_GAP = 6;

/** The queue; only the rows in view are drawn, and the chosen one stays drawn. */
export function TicketList({
  tickets,
  selectedId,
  now,
  onSelect,
}: {
  tickets: SupportTicket[];
  selectedId: string | null;
  now: number;
  onSelect: (id: string) => void;
}) {
  if (tickets.length === 0) return <div className="support-empty">No tickets found</div>;
  const selected = tickets.findIndex((x) => x._id === selectedId);
  return (
    <WindowedList
      scroll="parent"
      className="support-list"
      data-testid="ticket-list"
      count={tickets.length}
      rowKey={(i) => tickets[i]!._id}
      estimateHeight={ROW_HEIGHT}
      gap={ROW_GAP}
      keep={selected >= 0 ? [selected] : undefined}
      renderRow={(i, row) => {
        const ticket = tickets[i]!;
        const sentiment = sentimentOf(ticket.sentiment);
        return (
          <button
            {...row}
            type="button"
            className="support-row"
            data-testid="ticket-row"
            aria-current={ticket._id === selectedId}
            onClick={() => onSelect(ticket._id)}
          >
            <span className="support-row-line">
              <span title={`Priority: ${ticket.priority ?? "unknown"}`} data-priority={ticket.priority ?? ""}>
                <StatusDot style={dataTone(priorityColor(ticket.priority))} />
              </span>
              <span className="support-row-subject">{ticket.subject}</span>
            </span>
            <span className="support-row-line">
              <span className="support-row-customer">{customerLine(ticket.customer)}</span>
              <span title={sentiment.label} data-sentiment={sentiment.label}>
                <StatusDot style={dataTone(sentiment.color)} size={7} />
              </span>
              <span>{statusLabel(ticket.status)}</span>
              <span>{ticketAge(ticket.createdAt, now)}</span>
              <span>{messageCount(ticket.messages)}</span>
            </span>
          </button>
        );
      }}
    />
  );
}
