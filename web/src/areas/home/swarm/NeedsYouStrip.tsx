import { Button, PulseDot } from "../../../frame/design";
import type { NeedsYouItem } from "../needsYou";
import "../home.css";
import "./swarm.css";

export interface NeedsYouStripProps {
  items: readonly NeedsYouItem[];
  onNavigate: (tab: string) => void;
  onOpenTask?: (taskId: string) => void;
}

const kindLabel = (kind: string) => (kind === "approval" ? "APPROVAL" : kind === "question" ? "QUESTION" : "DEVICE");

/** Where a row leads: a question opens its task, a device the devices tab, anything else its own tab. */
export function openNeedsYouItem(item: NeedsYouItem, onNavigate: (tab: string) => void, onOpenTask?: (taskId: string) => void): void {
  if (item.kind === "question" && onOpenTask) onOpenTask(item.id);
  else if (item.kind === "device_offline") onNavigate("devices");
  else onNavigate(item.href || "approvals");
}

export function NeedsYouStrip({ items, onNavigate, onOpenTask }: NeedsYouStripProps) {
  return (
    <section aria-label="Needs you" className="swarm-needs">
      <div className="swarm-needs-head">
        <PulseDot tone="coral" />
        <span>{`NEEDS YOU · ${items.length}`}</span>
        <Button className="home-bare swarm-needs-inbox" onClick={() => onNavigate("approvals")}>
          OPEN INBOX →
        </Button>
      </div>
      <ul className="swarm-needs-rows">
        {items.slice(0, 5).map((item) => (
          <li key={`${item.kind}:${item.id}`}>
            <Button className="swarm-need" onClick={() => openNeedsYouItem(item, onNavigate, onOpenTask)}>
              <span className="swarm-need-kind">{kindLabel(item.kind)}</span>
              <span className="swarm-need-title">{item.title}</span>
              {item.subtitle && <span className="swarm-need-sub">{item.subtitle}</span>}
              <span className="swarm-need-arrow" aria-hidden="true">
                →
              </span>
            </Button>
          </li>
        ))}
      </ul>
    </section>
  );
}
