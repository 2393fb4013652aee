import type { SupportTicket } from "../../../frame/backend/api";
import { palette } from "../../../frame/design";
import { Button, Switch, TextInput } from "../integrations/ui";
import { Conversation } from "./Conversation";
import { articleLabels, canIndex, canSend, escalationLine, sentimentOf, statusLabel, ticketAge, ticketButtons } from "./queueModel";
import type { TicketWork } from "./useTicketWork";

export function TicketView({ ticket, work, now }: { ticket: SupportTicket; work: TicketWork; now: number }) {
  const sentiment = sentimentOf(ticket.sentiment);
  const escalation = escalationLine(ticket);
  const related = articleLabels(ticket.linkedKnowledgeIds);
  const { busy } = work;
  return (
    <div className="sq-card sq-ticket" data-testid="ticket-view" data-ticket-id={ticket._id}>
      <header className="sq-section">
        <h2>{ticket.subject}</h2>
        <div className="sq-meta">
          {ticket.customer?.name && <span>{ticket.customer.name}</span>}
          {ticket.customer?.email && <span>{ticket.customer.email}</span>}
          {ticket.customer?.company && <span>{ticket.customer.company}</span>}
          <span data-testid="ticket-status" style={{ fontWeight: 600 }}>{statusLabel(ticket.status)}</span>
          <span data-testid="ticket-sentiment" style={{ color: palette.ink, background: sentiment.color, borderRadius: 4, padding: "1px 6px", fontWeight: 600 }}>
            {sentiment.label}
          </span>
        </div>
        <div className="sq-meta">
          <span>Created {ticketAge(ticket.createdAt, now)}</span>
          {typeof ticket.firstResponseAt === "number" && <span>First response: {ticketAge(ticket.firstResponseAt, now)}</span>}
          {ticket.source !== undefined && <span>{ticket.source}</span>}
        </div>
      </header>

      <div className="sq-buttons">
        {ticketButtons(ticket.status).map((b) =>
          b === "escalate" ? (
            <Button key={b} disabled={busy.escalate} onClick={() => void work.escalate(ticket)}>{busy.escalate ? "Escalating..." : "Escalate"}</Button>
          ) : b === "resolve" ? (
            <Button key={b} variant="primary" disabled={busy.resolve} onClick={() => void work.resolve(ticket)}>{busy.resolve ? "Resolving..." : "Resolve"}</Button>
          ) : (
            <Button key={b} onClick={() => work.close(ticket)}>Close</Button>
          ),
        )}
        {work.result && (
          <span role={work.result.kind === "error" ? "alert" : "status"} data-kind={work.result.kind} style={{ fontSize: 12, color: work.result.kind === "error" ? palette.coral : palette.emerald }}>
            {work.result.text}
          </span>
        )}
      </div>

      {escalation !== null && (
        <div className="sq-warning" role="note" style={{ ["--sq-warn" as string]: palette.amber }}>{escalation}</div>
      )}

      <Conversation ticket={ticket} now={now} />

      {ticket.suggestedReply && (
        <section className="sq-section sq-card" data-testid="suggested-reply">
          <h3>AI Suggested Reply</h3>
          <div className="sq-message-text">{ticket.suggestedReply}</div>
          <div>
            <Button onClick={() => work.setReply(ticket.suggestedReply!)}>Use This Reply</Button>
          </div>
        </section>
      )}

      {related.length > 0 && (
        <section className="sq-section" data-testid="related-knowledge">
          <h3>Related Knowledge</h3>
          <ul style={{ margin: 0, paddingLeft: 18, fontSize: 13 }}>
            {related.map((label, i) => <li key={`${ticket.linkedKnowledgeIds![i]}-${i}`}>{label}</li>)}
          </ul>
        </section>
      )}

      <section className="sq-section" data-testid="index-documentation">
        <h3>Index Documentation</h3>
        <div className="sq-edit-row">
          <TextInput style={{ flex: 2 }} aria-label="Documentation address" placeholder="https://docs.example.com/article" value={work.docUrl} onChange={(e) => work.setDocUrl(e.target.value)} />
          <TextInput style={{ flex: 1 }} aria-label="Article title" placeholder="Article title" value={work.docTitle} onChange={(e) => work.setDocTitle(e.target.value)} />
          <Button disabled={!canIndex(work.docUrl, work.docTitle, busy.index === true)} onClick={() => void work.indexDocs()}>{busy.index ? "Indexing..." : "Index"}</Button>
        </div>
        {work.indexResult !== null && <div className="sq-muted" data-testid="index-result">{work.indexResult}</div>}
      </section>

      <div className="sq-buttons">
        <Button disabled={busy.suggest} onClick={() => void work.suggest(ticket)}>{busy.suggest ? "Generating..." : "Get AI Suggestion"}</Button>
        <Button disabled={busy.analyze} onClick={() => void work.analyze(ticket)}>{busy.analyze ? "Analyzing..." : "Analyze Sentiment"}</Button>
      </div>

      <section className="sq-section">
        <textarea className="sq-textarea" rows={3} aria-label="Reply" placeholder="Type your reply..." value={work.reply} onChange={(e) => work.setReply(e.target.value)} />
        <div className="sq-buttons">
          {work.showEmailSwitch && (
            <span style={{ display: "inline-flex", alignItems: "center", gap: 6, fontSize: 13 }}>
              <Switch checked={work.byEmail} onChange={work.setByEmail} label="Send via Email" />
              Send via Email
            </span>
          )}
          <span style={{ flex: 1 }} />
          <Button variant="primary" disabled={!canSend(work.reply, work.sending !== null)} onClick={() => void work.send(ticket)}>
            {work.sending === "mailing" ? "Sending..." : "Send"}
          </Button>
        </div>
      </section>
    </div>
  );
}
