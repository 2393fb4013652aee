import { AlertChannelsPanel } from "./AlertChannelsPanel";
import { ScheduledReportsPanel } from "./ScheduledReportsPanel";

// The "Automation" tab: scheduled reports, then the alert channels.
export default function AutomationPanel() {
  return (
    <div className="settings-content">
      <ScheduledReportsPanel />
      <AlertChannelsPanel />
    </div>
  );
}
