import { useState } from "react";
import { Tabs } from "../../../frame/design";
import { CompetitorTracker } from "./CompetitorTracker";
import { KnowledgeBase } from "./KnowledgeBase";
import "./knowledge.css";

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
      <Tabs label="Knowledge" className="kn-tabs" tabLook="bare" tabClassName="kn-tab" tabs={TABS} selected={tab} onSelect={setTab}>
        {tab === "knowledge" ? <KnowledgeBase /> : <CompetitorTracker />}
      </Tabs>
    </div>
  );
}
