import { ConnectedChannelsPanel } from "./ConnectedChannelsPanel";
import { NotificationPreferencesPanel } from "./NotificationPreferencesPanel";
import { SlackChannelMonitorPanel } from "./SlackChannelMonitorPanel";
import { WatchModePanel } from "./WatchModePanel";
import "./channels.css";

// The "Connected Channels" tab: linked chat accounts, Watch Mode with the
// morning check-in, the Slack channel monitor, and notification preferences
// with this device's banners. Every section reports through toasts.
export default function ChannelsPanel() {
  return (
    <div className="settings-content">
      <ConnectedChannelsPanel />
      <WatchModePanel />
      <SlackChannelMonitorPanel />
      <NotificationPreferencesPanel />
    </div>
  );
}
