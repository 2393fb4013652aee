import { CloudSections } from "./CloudSections";
import { ExecutionBackendSection } from "./ExecutionBackendSection";
import { ExecutorConnectionGuide } from "./ExecutorConnectionGuide";
import { FullAccessSection, MemoryRoutingSection, SkillPackSections, SkillsDiscoverySection } from "./FeatureSections";
import { TaskRoutingPanel } from "./TaskRoutingPanel";
import { ExecutorTuningSection, ReliabilitySection } from "./TuningAndReliability";
import { useExecutionSettings } from "./useExecutionSettings";
import "./execution.css";

// The "Execution" tab: how the organisation's agents carry out tasks.
export default function ExecutionPanel() {
  const s = useExecutionSettings();
  return (
    <div className="exec-panel" data-testid="settings-execution">
      <ExecutorConnectionGuide />
      <TaskRoutingPanel routing={s.form.routing} save={(r) => void s.saveRouting(r)} />
      <ExecutionBackendSection s={s} />
      <ExecutorTuningSection s={s} />
      <ReliabilitySection s={s} />
      <MemoryRoutingSection s={s} />
      <FullAccessSection s={s} />
      <SkillsDiscoverySection s={s} />
      <CloudSections />
      <SkillPackSections s={s} />
    </div>
  );
}
