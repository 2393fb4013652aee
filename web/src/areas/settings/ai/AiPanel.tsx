import { AgentStacksPanel } from "./AgentStacksPanel";
import { AiIntelligenceSection } from "./AiIntelligenceSection";
import { ExecutionEngineSection } from "./ExecutionEngineSection";
import { ModelTriageSection } from "./ModelTriageSection";
import { RetryEscalationSection } from "./RetryEscalationSection";
import { SmartRoutingSection } from "./SmartRoutingSection";
import { useAiSettings } from "./useAiSettings";

// The "AI & Models" tab: how agents run and which models they use.
export default function AiPanel() {
  const s = useAiSettings();
  return (
    <>
      <ExecutionEngineSection s={s} />
      <AgentStacksPanel />
      <SmartRoutingSection s={s} />
      <ModelTriageSection s={s} />
      <RetryEscalationSection s={s} />
      <AiIntelligenceSection />
    </>
  );
}
