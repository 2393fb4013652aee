import { AlertChannelsPanel } from "./AlertChannelsPanel";

// The "Automation" tab: scheduled reports, then the alert channels.
export default function AutomationPanel() {
  return (
    <div className="settings-content">
      <AlertChannelsPanel />
    </div>
  );
}
