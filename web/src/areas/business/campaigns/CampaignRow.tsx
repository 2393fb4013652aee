import type { CSSProperties } from "react";
import { api, type CampaignStats, type GrowthAction, type GrowthCampaign, runCall, useMutation, useQuery } from "../../../frame/backend";
import { asTextColor, Button, Loading, safeHref, askToConfirm } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { actionColour, actionCostEstimate, campaignColour, failedCall, scoreText, statsLine, statusMove } from "./model";

const call = (send: () => Promise<unknown>) => void runCall(send, failedCall);
const tone = (colour: string) => ({ "--gc-tone": colour, "--gc-tone-text": asTextColor(colour) }) as CSSProperties;

/** A link from data; an address that is not a web address is shown as text. */
function DataLink({ url, children, title }: { url: string; children?: string; title?: string }) {
  if (!safeHref(url)) return <span className="campaigns-muted campaigns-raw">{url}</span>;
  return (
    <OutsideLink href={url} title={title} className="campaigns-link">
      {children ?? url}
    </OutsideLink>
  );
}

interface Props {
  campaign: GrowthCampaign;
  stats: CampaignStats | undefined;
  feedOpen: boolean;
  onFeed(): void;
}

export function CampaignRow({ campaign: c, stats, feedOpen, onFeed }: Props) {
  const setStatus = useMutation(api.growthCampaigns.setCampaignStatus);
  const research = useMutation(api.growthCampaigns.queueResearch);
  const remove = useMutation(api.growthCampaigns.removeCampaign);
  const line = statsLine(stats);
  const move = statusMove(c.status);
  return (
    <li className="campaigns-card campaigns-campaign" data-testid="campaign" data-status={c.status}>
      <div className="campaigns-line">
        <strong>{c.name}</strong>
        <span className="campaigns-chip" style={tone(campaignColour(c.status))}>
          {c.status}
        </span>
        <span className="campaigns-muted">{c.platforms.join(" · ")}</span>
      </div>
      <p className="campaigns-objective">{c.objective}</p>
      {c.targets.length > 0 && <p className="campaigns-muted">Targets: {c.targets.join(", ")}</p>}
      {line && (
        <div className="campaigns-line campaigns-muted" data-testid="campaign-stats">
          <span>{line.counts}</span>
          {line.awaiting > 0 && <span>· {line.awaiting} ⏳ awaiting</span>}
          {line.failed > 0 && <span>· {line.failed} failed</span>}
          {line.lastResultUrl && (
            <span>
              ·{" "}
              <DataLink url={line.lastResultUrl} title={line.lastResultUrl}>
                ↗ latest result
              </DataLink>
            </span>
          )}
        </div>
      )}
      <div className="campaigns-buttons">
        <Button className="campaigns-button" onClick={() => call(() => setStatus({ id: c._id, status: move.to }))}>
          {move.label}
        </Button>
        <Button className="campaigns-button" onClick={() => call(() => research({ campaignId: c._id }))}>
          🔎 Research now
        </Button>
        <Button className="campaigns-button" aria-expanded={feedOpen} onClick={onFeed}>
          {feedOpen ? "Hide feed" : "View feed"}
        </Button>
        <Button
          className="campaigns-button"
          aria-label="Delete campaign"
          onClick={async () => (await askToConfirm("Delete this campaign?")) && call(() => remove({ id: c._id }))}
        >
          ✕
        </Button>
      </div>
      {feedOpen && <CampaignFeed campaignId={c._id} />}
    </li>
  );
}

export function CampaignFeed({ campaignId }: { campaignId: string }) {
  const actions = useQuery(api.growthCampaigns.listActions, { campaignId, limit: 40 });
  if (actions === undefined) return <Loading className="campaigns-muted" label="Loading feed…" />;
  if (actions.length === 0) return <p className="campaigns-muted">No actions yet — click “Research now” or activate the campaign.</p>;
  return (
    <ul className="campaigns-feed" data-testid="campaign-feed">
      {actions.map((a) => (
        <FeedAction key={a._id} action={a} />
      ))}
    </ul>
  );
}

function FeedAction({ action: a }: { action: GrowthAction }) {
  const decide = useMutation(api.growthCampaigns.decideAction);
  return (
    <li className="campaigns-action" data-testid="growth-action" data-status={a.status}>
      <div className="campaigns-line">
        <strong>{a.kind}</strong>
        <span className="campaigns-muted">{a.platform}</span>
        <span className="campaigns-chip" style={tone(actionColour(a.status))}>
          {a.status}
        </span>
        {a.status === "awaiting_approval" && (
          <>
            <span className="campaigns-muted" title="Estimated AI-Browse cost for this action">
              spends {actionCostEstimate(a.kind)}
            </span>
            <Button className="campaigns-button" onClick={() => call(() => decide({ actionId: a._id, approve: true }))}>
              Approve
            </Button>
            <Button className="campaigns-button" onClick={() => call(() => decide({ actionId: a._id, approve: false }))}>
              Reject
            </Button>
          </>
        )}
      </div>
      {a.targetUrl && <div className="campaigns-muted campaigns-raw">{a.targetUrl}</div>}
      {a.resultUrl && (
        <div className="campaigns-muted" data-testid="action-result">
          ↗ <DataLink url={a.resultUrl} />
        </div>
      )}
      {a.reason && <div className="campaigns-muted">{a.reason}</div>}
      {a.errorMessage && <div className="campaigns-error">{a.errorMessage}</div>}
      {(a.findings ?? []).slice(0, 5).map((f, i) => (
        <div key={i} className="campaigns-finding" data-testid="finding">
          <span className="campaigns-score">{scoreText(f.score)}</span>
          <DataLink url={f.url}>{f.title || f.url}</DataLink>
        </div>
      ))}
    </li>
  );
}
