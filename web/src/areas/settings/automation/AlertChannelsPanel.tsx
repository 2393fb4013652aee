import { SlackSection } from "./SlackSection";
import { TelegramSection } from "./TelegramSection";
import { useAlertChannels } from "./useAlertChannels";
import "./automation.css";

// "Notification Channels": the Telegram and Slack channels through which
// the organisation receives alerts and approval requests. Each section
// reports on its own message line.

export function AlertChannelsPanel() {
  const channels = useAlertChannels();
  if (!channels.loaded) {
    return (
      <section className="settings-section alert-loading" aria-busy="true" aria-label="Loading notification channels">
        <div className="alert-bar alert-bar-heading" />
        <div className="alert-bar" />
        <div className="alert-block" />
        <div className="alert-block" />
      </section>
    );
  }
  return (
    <section className="settings-section" aria-labelledby="alert-channels-heading">
      <h2 id="alert-channels-heading">Notification Channels</h2>
      <p className="settings-lead">Configure where to receive alerts and approval requests</p>
      <TelegramSection channels={channels} />
      <SlackSection channels={channels} />
    </section>
  );
}
