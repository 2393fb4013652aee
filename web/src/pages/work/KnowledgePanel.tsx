import { useState } from "react";
import { useThemeTokens } from "../../frame/design";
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
  const t = useThemeTokens();
  const [tab, setTab] = useState<Tab>("knowledge");
  return (
    <div className="kn-page" data-testid="page-knowledge" style={{ color: t.fg }}>
      <div role="tablist" aria-label="Knowledge" className="kn-tabs" style={{ borderBottom: `1px solid ${t.line}` }}>
        {TABS.map((x) => (
          <button
            key={x.id}
            type="button"
            role="tab"
            aria-selected={tab === x.id}
            className="kn-tab"
            style={{ color: tab === x.id ? t.fg : t.fgMuted, borderBottom: `2px solid ${tab === x.id ? t.fg : "transparent"}` }}
            onClick={() => setTab(x.id)}
          >
            {x.label}
          </button>
        ))}
      </div>
      <div role="tabpanel" aria-label={TABS.find((x) => x.id === tab)?.label}>
        {tab === "knowledge" ? <KnowledgeBase t={t} /> : <CompetitorTracker t={t} />}
      </div>
    </div>
  );
}
