import { useState } from "react";
import { CompetitorTracker } from "./knowledge/CompetitorTracker";
import { KnowledgeBase } from "./knowledge/KnowledgeBase";
import "./knowledge/knowledge.css";

type Tab = "knowledge" | "intel";

const TABS: readonly { id: Tab; label: string }[] = [
  { id: "knowledge", label: "Knowledge Base" },
  { id: "intel", label: "Competitive Intel" },
];

// The organisation's knowledge base with its website sources, and competitor tracking.
export default function KnowledgePanel() {
  const [tab, setTab] = useState<Tab>("knowledge");
  return (
    <div className="kn-page" data-testid="page-knowledge">
      <div role="tablist" aria-label="Knowledge" className="kn-tabs">
        {TABS.map((x) => (
          <button key={x.id} type="button" role="tab" aria-selected={tab === x.id} className="kn-tab" onClick={() => setTab(x.id)}>
            {x.label}
          </button>
        ))}
      </div>
      <div role="tabpanel" aria-label={TABS.find((x) => x.id === tab)?.label}>
        {tab === "knowledge" ? <KnowledgeBase /> : <CompetitorTracker />}
      </div>
    </div>
  );
}
