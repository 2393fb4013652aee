import { useState } from "react";
import { api, useMutation, useQuery, useCall, useSignedInArgs } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import { allFilters, channelConfig, channelConnected, CONFIGURED_PLACEHOLDER, notificationChannelCards, type ChannelCard } from "./channelsModel";

function ChannelForm({ channel, connected }: { channel: ChannelCard; connected: boolean }) {
  const upsert = useMutation(api.notificationChannels.upsert);
  // Always empty at first: stored values, tokens above all, are never read back.
  const [typed, setTyped] = useState<Record<string, string>>({});
  const { busy: saving, run } = useCall();

  const save = () =>
    run(() => upsert({ channel: channel.channel, enabled: true, config: channelConfig(channel, typed), filters: allFilters }), {
      fallback: "Something went wrong",
      shown: (m) => `Failed to save: ${m}`,
      success: channel.savedText,
    });

  return (
    <section data-testid={`channel-${channel.channel}`} className="ig-card ig-col">
      <div>
        <h4 className="ig-heading">
          {channel.title}
          {connected && <span className="ig-connected"> Connected</span>}
        </h4>
        <div className="ig-muted">{channel.description}</div>
      </div>
      {channel.fields.map((field) => (
        <TextField
          key={field.key}
          label={field.label}
          type={field.masked ? "password" : "text"}
          autoComplete={field.masked ? "new-password" : "off"}
          placeholder={connected ? CONFIGURED_PLACEHOLDER : field.placeholder}
          value={typed[field.key] ?? ""}
          onChange={(e) => setTyped((t) => ({ ...t, [field.key]: e.target.value }))}
        />
      ))}
      <div>
        <Button kind="primary" busy={saving} busyLabel="Saving..." onClick={() => void save()}>
          {connected ? "Update" : "Connect"}
        </Button>
      </div>
    </section>
  );
}

/** Extra channels the service sends notices to. */
export function NotificationChannelsPanel() {
  const list = useQuery(api.notificationChannels.list, useSignedInArgs({}));
  return (
    <section data-testid="notification-channels" className="ig-stack">
      <h3 className="ig-heading ig-big">Notification Channels</h3>
      <div className="ig-grid">
        {notificationChannelCards.map((c) => (
          <ChannelForm key={c.channel} channel={c} connected={channelConnected(list, c.channel)} />
        ))}
      </div>
    </section>
  );
}
