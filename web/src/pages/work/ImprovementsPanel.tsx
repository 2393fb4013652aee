import type { AgentProposal } from "../../frame/backend/api";
import { Chip, palette, useThemeTokens, type ThemeTokens } from "../../frame/design";
import { useNow } from "../../frame/page/shared/useNow";
import "./improvements/improvements.css";
import { kindBadge, proposalAge, texts, type CardsEvent, type CardsState } from "./improvements/model";
import { useImprovements } from "./improvements/useImprovements";

// The review queue of skills and persona refinements the agents propose.
export default function ImprovementsPanel() {
  const t = useThemeTokens();
  const { proposals, state, dispatch, accept, reject } = useImprovements();
  const now = useNow();

  if (proposals === undefined) {
    return (
      <div className="im-page" data-testid="page-improvements" aria-busy="true">
        <div className="im-loading-title druvo-soft-pulse" style={{ background: t.bgSoft }} />
        <div className="im-loading-card druvo-soft-pulse" style={{ border: `1px solid ${t.line}` }} />
      </div>
    );
  }
  return (
    <div className="im-page" data-testid="page-improvements" style={{ color: t.fg }}>
      <header>
        <h1>{texts.title}</h1>
        <p style={{ color: t.fgSoft }}>{texts.intro}</p>
      </header>
      {proposals.length === 0 ? (
        <div className="im-empty" style={{ border: `1px dashed ${t.line}` }}>
          <h2>{texts.emptyTitle}</h2>
          <p style={{ color: t.fgMuted }}>{texts.emptyBody}</p>
        </div>
      ) : (
        <ul className="im-cards">
          {proposals.map((p) => (
            <ProposalCard key={p._id} t={t} proposal={p} now={now} state={state} dispatch={dispatch} onAccept={accept} onReject={reject} />
          ))}
        </ul>
      )}
    </div>
  );
}

function ProposalCard({ t, proposal: p, now, state, dispatch, onAccept, onReject }: {
  t: ThemeTokens;
  proposal: AgentProposal;
  now: number;
  state: CardsState;
  dispatch: (e: CardsEvent) => void;
  onAccept: (id: string) => void;
  onReject: (id: string) => void;
}) {
  const badge = kindBadge(p.kind);
  const colour = badge.tone === "green" ? palette.green : palette.amber;
  const expanded = state.expandedId === p._id;
  const working = state.workingId === p._id;
  const formOpen = state.rejectOpenId === p._id;
  return (
    <li className="im-card" aria-label={p.title} style={{ border: `1px solid ${t.line}`, background: t.bg }}>
      <div className="im-card-row">
        <div className="im-card-main">
          <div className="im-card-meta" style={{ color: t.fgMuted }}>
            <Chip t={t} bg={`color-mix(in srgb, ${colour} 25%, transparent)`} style={{ borderColor: colour }}>{badge.label}</Chip>
            <span>Agent: {p.agentId}</span>
            <span>· {proposalAge(p.createdAt, now)}</span>
          </div>
          <div className="im-title">{p.title}</div>
          <p className="im-rationale" style={{ color: t.fgSoft }}>{p.rationale}</p>
        </div>
        <div className="im-controls">
          <button type="button" className="im-button im-primary" style={{ background: t.fg, color: t.bg }} title={texts.acceptTooltip} disabled={working} onClick={() => onAccept(p._id)}>
            Accept
          </button>
          <button type="button" className="im-button" disabled={working} onClick={() => dispatch({ type: "toggleReject", id: p._id })}>
            Reject
          </button>
          <button
            type="button"
            className="im-icon-button"
            aria-label={expanded ? "Collapse" : "Expand"}
            aria-expanded={expanded}
            onClick={() => dispatch({ type: "toggleExpand", id: p._id })}
          >
            <span aria-hidden>{expanded ? "▴" : "▾"}</span>
          </button>
        </div>
      </div>
      {expanded && (
        <div className="im-body" style={{ background: t.bgSoft, border: `1px solid ${t.lineSoft}` }}>
          <div className="im-body-label" style={{ color: t.fgMuted }}>Proposed text — will be appended to {p.agentId}'s persona</div>
          <div className="im-body-text">{p.body}</div>
        </div>
      )}
      {formOpen && (
        <div className="im-reject" role="group" aria-label="Reject proposal">
          <input
            aria-label="Reason"
            style={{ background: t.bg, color: t.fg, border: `1px solid ${t.line}` }}
            placeholder={texts.reasonPlaceholder}
            value={state.reason}
            onChange={(e) => dispatch({ type: "reason", text: e.target.value })}
          />
          <button type="button" className="im-button" onClick={() => dispatch({ type: "cancelReject" })}>Cancel</button>
          <button type="button" className="im-button im-danger" style={{ background: palette.coral, color: palette.ink }} disabled={working} onClick={() => onReject(p._id)}>
            Confirm reject
          </button>
        </div>
      )}
    </li>
  );
}
