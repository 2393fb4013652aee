import { useState } from "react";
import { toast } from "sonner";
import { api } from "../../../frame/backend/api";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { allFilters, channelConfig, channelConnected, CONFIGURED_PLACEHOLDER, notificationChannelCards, type ChannelCard } from "./channelsModel";
import { messageOf } from "./model";
import { Button, card, Field, heading, muted, TextInput } from "./ui";
import { useSignedInArgs } from "./useSignedInArgs";

function ChannelForm({ channel, connected }: { channel: ChannelCard; connected: boolean }) {
  const upsert = useMutation(api.notificationChannels.upsert);
  // Always empty at first: stored values, tokens above all, are never read back.
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [saving, setSaving] = useState(false);

  const save = async () => {
    setSaving(true);
    try {
      await upsert({ channel: channel.channel, enabled: true, config: channelConfig(channel, typed), filters: allFilters });
      toast.success(channel.savedText);
    } catch (e) {
      toast.error(`Failed to save: ${messageOf(e, String(e))}`);
    } finally {
      setSaving(false);
    }
  };

  return (
    <section data-testid={`channel-${channel.channel}`} style={{ ...card, display: "flex", flexDirection: "column", gap: 8 }}>
      <div>
        <h4 style={heading}>
          {channel.title}
          {connected && <span style={{ color: palette.emerald, fontSize: 12 }}> Connected</span>}
        </h4>
        <div style={muted}>{channel.description}</div>
      </div>
      {channel.fields.map((field) => (
        <Field key={field.key} label={field.label}>
          <TextInput
            type={field.masked ? "password" : "text"}
            autoComplete={field.masked ? "new-password" : "off"}
            placeholder={connected ? CONFIGURED_PLACEHOLDER : field.placeholder}
            value={typed[field.key] ?? ""}
            onChange={(e) => setTyped((t) => ({ ...t, [field.key]: e.target.value }))}
          />
        </Field>
      ))}
      <div>
        <Button variant="primary" disabled={saving} onClick={() => void save()}>
          {saving ? "Saving..." : connected ? "Update" : "Connect"}
        </Button>
      </div>
    </section>
  );
}

/** Extra channels the service sends notices to. */
export function NotificationChannelsPanel() {
  const list = useQuery(api.notificationChannels.list, useSignedInArgs({}));
  return (
    <section data-testid="notification-channels" style={{ display: "flex", flexDirection: "column", gap: 12 }}>
      <h3 style={{ ...heading, fontSize: 17 }}>Notification Channels</h3>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(260px, 1fr))", gap: 12 }}>
        {notificationChannelCards.map((c) => (
          <ChannelForm key={c.channel} channel={c} connected={channelConnected(list, c.channel)} />
        ))}
      </div>
    </section>
  );
}
