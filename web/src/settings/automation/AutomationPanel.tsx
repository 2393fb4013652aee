import { ScheduledReportsPanel } from "./ScheduledReportsPanel";

// The "Automation" tab: its sections, top to bottom.
export default function AutomationPanel() {
  return (
    <>
      <ScheduledReportsPanel />
    </>
  );
}
