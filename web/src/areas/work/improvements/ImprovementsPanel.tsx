import type { AgentProposal } from "../../../frame/backend";
import { accentVar, Button, Chip, dataTone, TextField } from "../../../frame/design";
import { useNow } from "../../../frame/page";
import "./improvements.css";
import { kindBadge, proposalAge, texts, type CardsEvent, type CardsState } from "./model";
import { useImprovements } from "./useImprovements";

// The review queue of skills and persona refinements the agents propose.
export default function ImprovementsPanel() {
  const { proposals, state, dispatch, accept, reject } = useImprovements();
  const now = useNow();

  if (proposals === undefined) {
    return (
      <div className="im-page" data-testid="page-improvements" aria-busy="true">
        <div className="im-loading-title druvo-soft-pulse" />
        <div className="im-loading-card druvo-soft-pulse" />
      </div>
    );
  }
  return (
    <div className="im-page" data-testid="page-improvements">
      <header>
        <h1>{texts.title}</h1>
        <p className="im-soft">{texts.intro}</p>
      </header>
      {proposals.length === 0 ? (
        <div className="im-empty">
          <h2>{texts.emptyTitle}</h2>
          <p className="im-muted">{texts.emptyBody}</p>
        </div>
      ) : (
        <ul className="im-cards">
          {proposals.map((p) => (
            <ProposalCard key={p._id} proposal={p} now={now} state={state} dispatch={dispatch} onAccept={accept} onReject={reject} />
          ))}
        </ul>
      )}
    </div>
  );
}

function ProposalCard({
  proposal: p,
  now,
  state,
  dispatch,
  onAccept,
  onReject,
}: {
  proposal: AgentProposal;
  now: number;
  state: CardsState;
  dispatch: (e: CardsEvent) => void;
  onAccept: (id: string) => void;
  onReject: (id: string) => void;
}) {
  const badge = kindBadge(p.kind);
  const colour = accentVar(badge.tone === "green" ? "green" : "amber");
  const expanded = state.expandedId === p._id;
  const working = state.workingId === p._id;
  const formOpen = state.rejectOpenId === p._id;
  return (
    <li className="im-card" aria-label={p.title}>
      <div className="im-card-row">
        <div className="im-card-main">
          <div className="im-card-meta im-muted">
            <Chip style={{ ...dataTone(`color-mix(in srgb, ${colour} 25%, transparent)`), borderColor: colour }}>{badge.label}</Chip>
            <span>Agent: {p.agentId}</span>
            <span>· {proposalAge(p.createdAt, now)}</span>
          </div>
          <div className="im-title">{p.title}</div>
          <p className="im-rationale im-soft">{p.rationale}</p>
        </div>
        <div className="im-controls">
          <Button className="im-button im-primary" title={texts.acceptTooltip} disabled={working} onClick={() => onAccept(p._id)}>
            Accept
          </Button>
          <Button className="im-button" disabled={working} onClick={() => dispatch({ type: "toggleReject", id: p._id })}>
            Reject
          </Button>
          <Button
            className="im-icon-button"
            aria-label={expanded ? "Collapse" : "Expand"}
            aria-expanded={expanded}
            onClick={() => dispatch({ type: "toggleExpand", id: p._id })}
          >
            <span aria-hidden>{expanded ? "▴" : "▾"}</span>
          </Button>
        </div>
      </div>
      {expanded && (
        <div className="im-body">
          <div className="im-body-label im-muted">Proposed text — will be appended to {p.agentId}'s persona</div>
          <div className="im-body-text">{p.body}</div>
        </div>
      )}
      {formOpen && (
        <div className="im-reject" role="group" aria-label="Reject proposal">
          <TextField
            label="Reason"
            hideLabel
            fieldClassName="im-reason"
            placeholder={texts.reasonPlaceholder}
            value={state.reason}
            onChange={(e) => dispatch({ type: "reason", text: e.target.value })}
          />
          <Button className="im-button" onClick={() => dispatch({ type: "cancelReject" })}>
            Cancel
          </Button>
          <Button className="im-button im-danger" disabled={working} onClick={() => onReject(p._id)}>
            Confirm reject
          </Button>
        </div>
      )}
    </li>
  );
}
