import type { SupportTicket } from "../../../frame/backend";
import { Button, Switch, TextArea, TextField } from "../../../frame/design";
import { Conversation } from "./Conversation";
import { articleLabels, canIndex, canSend, escalationLine, sentimentOf, statusLabel, ticketAge, ticketButtons } from "./queueModel";
import type { TicketWork } from "./useTicketWork";

export function TicketView({ ticket, work, now }: { ticket: SupportTicket; work: TicketWork; now: number }) {
  const sentiment = sentimentOf(ticket.sentiment);
  const escalation = escalationLine(ticket);
  const related = articleLabels(ticket.linkedKnowledgeIds);
  const { busy } = work;
  return (
    <div className="support-card support-ticket" data-testid="ticket-view" data-ticket-id={ticket._id}>
      <header className="support-section">
        <h2>{ticket.subject}</h2>
        <div className="support-meta">
          {ticket.customer?.name && <span>{ticket.customer.name}</span>}
          {ticket.customer?.email && <span>{ticket.customer.email}</span>}
          {ticket.customer?.company && <span>{ticket.customer.company}</span>}
          <span data-testid="ticket-status" className="support-status">
            {statusLabel(ticket.status)}
          </span>
          <span data-testid="ticket-sentiment" className="support-sentiment" style={{ ["--sq-tone" as string]: sentiment.color }}>
            {sentiment.label}
          </span>
        </div>
        <div className="support-meta">
          <span>Created {ticketAge(ticket.createdAt, now)}</span>
          {typeof ticket.firstResponseAt === "number" && <span>First response: {ticketAge(ticket.firstResponseAt, now)}</span>}
          {ticket.source !== undefined && <span>{ticket.source}</span>}
        </div>
      </header>

      <div className="support-buttons">
        {ticketButtons(ticket.status).map((b) =>
          b === "escalate" ? (
            <Button key={b} busy={busy.escalate} busyLabel="Escalating..." onClick={() => void work.escalate(ticket)}>
              Escalate
            </Button>
          ) : b === "resolve" ? (
            <Button key={b} kind="primary" busy={busy.resolve} busyLabel="Resolving..." onClick={() => void work.resolve(ticket)}>
              Resolve
            </Button>
          ) : (
            <Button key={b} onClick={() => work.close(ticket)}>
              Close
            </Button>
          ),
        )}
        {work.result && (
          <span role={work.result.kind === "error" ? "alert" : "status"} data-kind={work.result.kind} className="support-result">
            {work.result.text}
          </span>
        )}
      </div>

      {escalation !== null && (
        <div className="support-warning" role="note">
          {escalation}
        </div>
      )}

      <Conversation ticket={ticket} now={now} />

      {ticket.suggestedReply && (
        <section className="support-section support-card" data-testid="suggested-reply">
          <h3>AI Suggested Reply</h3>
          <div className="support-message-text">{ticket.suggestedReply}</div>
          <div>
            <Button onClick={() => work.setReply(ticket.suggestedReply!)}>Use This Reply</Button>
          </div>
        </section>
      )}

      {related.length > 0 && (
        <section className="support-section" data-testid="related-knowledge">
          <h3>Related Knowledge</h3>
          <ul className="support-related">
            {related.map((label, i) => (
              <li key={`${ticket.linkedKnowledgeIds![i]}-${i}`}>{label}</li>
            ))}
          </ul>
        </section>
      )}

      <section className="support-section" data-testid="index-documentation">
        <h3>Index Documentation</h3>
        <div className="support-edit-row">
          <TextField
            label="Documentation address"
            hideLabel
            fieldClassName="support-grow-2"
            placeholder="https://docs.example.com/article"
            value={work.docUrl}
            onChange={(e) => work.setDocUrl(e.target.value)}
          />
          <TextField
            label="Article title"
            hideLabel
            fieldClassName="support-grow"
            placeholder="Article title"
            value={work.docTitle}
            onChange={(e) => work.setDocTitle(e.target.value)}
          />
          <Button
            disabled={!canIndex(work.docUrl, work.docTitle, busy.index === true)}
            busy={busy.index}
            busyLabel="Indexing..."
            onClick={() => void work.indexDocs()}
          >
            Index
          </Button>
        </div>
        {work.indexResult !== null && (
          <div className="support-muted" data-testid="index-result">
            {work.indexResult}
          </div>
        )}
      </section>

      <div className="support-buttons">
        <Button busy={busy.suggest} busyLabel="Generating..." onClick={() => void work.suggest(ticket)}>
          Get AI Suggestion
        </Button>
        <Button busy={busy.analyze} busyLabel="Analyzing..." onClick={() => void work.analyze(ticket)}>
          Analyze Sentiment
        </Button>
      </div>

      <section className="support-section">
        <TextArea label="Reply" hideLabel rows={3} placeholder="Type your reply..." value={work.reply} onChange={(e) => work.setReply(e.target.value)} />
        <div className="support-buttons">
          {work.showEmailSwitch && (
            <span className="support-by-email">
              <Switch size="small" checked={work.byEmail} onChange={work.setByEmail} label="Send via Email" />
              Send via Email
            </span>
          )}
          <span className="support-spacer" />
          <Button kind="primary" disabled={!canSend(work.reply, work.sending !== null)} onClick={() => void work.send(ticket)}>
            {work.sending === "mailing" ? "Sending..." : "Send"}
          </Button>
        </div>
      </section>
    </div>
  );
}
