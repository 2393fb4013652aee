import type { CSSProperties } from "react";
import { api, type CampaignStats, type GrowthAction, type GrowthCampaign, runCall, useMutation, useQuery } from "../../../frame/backend";
import { asTextColor, Button, Loading, safeHref, askToConfirm } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { actionColour, actionCostEstimate, campaignColour, failedCall, scoreText, statsLine, statusMove } from "./model";

const call = (send: () => Promise<unknown>) => void runCall(send, failedCall);
const tone = (colour: string) => ({ "--gc-tone": colour, "--gc-tone-text": asTextColor(colour) }) as CSSProperties;

/** A link from data; an address that is not a web address is shown as text. */
function DataLink({ url, children, title }: { url: string; children?: string; title?: string }) {
  if (!safeHref(url)) return <span className="gc-muted gc-raw">{url}</span>;
  return (
    <OutsideLink href={url} title={title} className="gc-link">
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
    <li className="gc-card gc-campaign" data-testid="campaign" data-status={c.status}>
      <div className="gc-line">
        <strong>{c.name}</strong>
        <span className="gc-chip" style={tone(campaignColour(c.status))}>
          {c.status}
        </span>
        <span className="gc-muted">{c.platforms.join(" · ")}</span>
      </div>
      <p className="gc-objective">{c.objective}</p>
      {c.targets.length > 0 && <p className="gc-muted">Targets: {c.targets.join(", ")}</p>}
      {line && (
        <div className="gc-line gc-muted" data-testid="campaign-stats">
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
      <div className="gc-buttons">
        <Button className="gc-button" onClick={() => call(() => setStatus({ id: c._id, status: move.to }))}>
          {move.label}
        </Button>
        <Button className="gc-button" onClick={() => call(() => research({ campaignId: c._id }))}>
          🔎 Research now
        </Button>
        <Button className="gc-button" aria-expanded={feedOpen} onClick={onFeed}>
          {feedOpen ? "Hide feed" : "View feed"}
        </Button>
        <Button
          className="gc-button"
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
  if (actions === undefined) return <Loading className="gc-muted" label="Loading feed…" />;
  if (actions.length === 0) return <p className="gc-muted">No actions yet — click “Research now” or activate the campaign.</p>;
  return (
    <ul className="gc-feed" data-testid="campaign-feed">
      {actions.map((a) => (
        <FeedAction key={a._id} action={a} />
      ))}
    </ul>
  );
}

function FeedAction({ action: a }: { action: GrowthAction }) {
  const decide = useMutation(api.growthCampaigns.decideAction);
  return (
    <li className="gc-action" data-testid="growth-action" data-status={a.status}>
      <div className="gc-line">
        <strong>{a.kind}</strong>
        <span className="gc-muted">{a.platform}</span>
        <span className="gc-chip" style={tone(actionColour(a.status))}>
          {a.status}
        </span>
        {a.status === "awaiting_approval" && (
          <>
            <span className="gc-muted" title="Estimated AI-Browse cost for this action">
              spends {actionCostEstimate(a.kind)}
            </span>
            <Button className="gc-button" onClick={() => call(() => decide({ actionId: a._id, approve: true }))}>
              Approve
            </Button>
            <Button className="gc-button" onClick={() => call(() => decide({ actionId: a._id, approve: false }))}>
              Reject
            </Button>
          </>
        )}
      </div>
      {a.targetUrl && <div className="gc-muted gc-raw">{a.targetUrl}</div>}
      {a.resultUrl && (
        <div className="gc-muted" data-testid="action-result">
          ↗ <DataLink url={a.resultUrl} />
        </div>
      )}
      {a.reason && <div className="gc-muted">{a.reason}</div>}
      {a.errorMessage && <div className="gc-error">{a.errorMessage}</div>}
      {(a.findings ?? []).slice(0, 5).map((f, i) => (
        <div key={i} className="gc-finding" data-testid="finding">
          <span className="gc-score">{scoreText(f.score)}</span>
          <DataLink url={f.url}>{f.title || f.url}</DataLink>
        </div>
      ))}
    </li>
  );
}
