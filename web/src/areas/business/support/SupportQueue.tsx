import { useState } from "react";
import { api, skip, useQuery, useSignedInArgs } from "../../../frame/backend";
import { Button, LoadingMark } from "../../../frame/design";
import { useNow } from "../../../frame/page";
import "./support.css";
import SupportAutonomySelector from "./SupportAutonomySelector";
import SupportRulesPanel from "./SupportRulesPanel";
import { QueueCounters, StatusFilters, TicketList } from "./TicketList";
import { TicketView } from "./TicketView";
import { queueArgs, visibleTickets, type StatusFilter } from "./queueModel";
import { useTicketWork } from "./useTicketWork";

type View = "queue" | "rules";

// The support queue: filter the tickets, open one to read and answer it
// (stored on the ticket, and by e-mail for mailbox tickets), with the AI's
// help; the rules view holds the support automation settings.
export default function SupportQueue() {
  const [view, setView] = useState<View>("queue");
  const [filter, setFilter] = useState<StatusFilter>("active");
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const now = useNow();

  const list = useQuery(api.support.listQueue, useSignedInArgs(queueArgs(filter)));
  const stats = useQuery(api.support.getQueueStats, useSignedInArgs({}));
  const ticketArgs = useSignedInArgs({ id: selectedId ?? "" });
  const ticket = useQuery(api.support.getTicket, selectedId === null ? skip : ticketArgs);
  const work = useTicketWork(ticket, selectedId);

  if (list === undefined) {
    return (
      <div data-testid="page-support" className="support-loading">
        <h1 className="druvo-visually-hidden">Support</h1>
        <LoadingMark size={64} label="Loading tickets" />
      </div>
    );
  }

  return (
    <div data-testid="page-support" className="support-page">
      <h1 className="druvo-visually-hidden">Support</h1>
      <div className="support-column">
        <div className="support-tabs" role="group" aria-label="View">
          {(["queue", "rules"] as const).map((v) => (
            <Button key={v} className="support-tab" aria-pressed={view === v} onClick={() => setView(v)}>
              {v === "queue" ? "Queue" : "Rules"}
            </Button>
          ))}
        </div>
        {view === "queue" ? (
          <>
            <QueueCounters stats={stats} />
            <StatusFilters value={filter} onChange={setFilter} />
            <TicketList tickets={visibleTickets(list, filter)} selectedId={selectedId} now={now} onSelect={setSelectedId} />
          </>
        ) : (
          <>
            <SupportAutonomySelector />
            <SupportRulesPanel />
          </>
        )}
      </div>
      <div className="support-column">
        {ticket ? <TicketView ticket={ticket} work={work} now={now} /> : <div className="support-card support-empty">Select a ticket to view details</div>}
      </div>
    </div>
  );
}
