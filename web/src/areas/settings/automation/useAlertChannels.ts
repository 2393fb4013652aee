import { useEffect, useRef, useState } from "react";
import { api, type NotificationChannel, runCall, useAction, useMutation, useQuery } from "../../../frame/backend";
import {
  autoSwitchOnCall,
  channelRecord,
  slackConnected,
  slackForm,
  telegramForm,
  type SaveCall,
  type SlackForm,
  type TelegramForm,
} from "./alertChannelsModel";

// The alert channels' records and calls: the list, the Slack integration,
// the two forms filled from the list, and the automatic Slack switch-on.

export interface LineMessage {
  type: "success" | "error";
  text: string;
}

export function useAlertChannels() {
  const list = useQuery(api.notificationChannels.list, {});
  const integration = useQuery(api.integrations.getByName, { name: "slack" });
  const upsert = useMutation(api.notificationChannels.upsert);
  const [telegram, setTelegram] = useState<TelegramForm>(() => telegramForm());
  const [slack, setSlack] = useState<SlackForm>(() => slackForm());
  const connected = slackConnected(integration);

  // Every list that arrives refills both forms from their records; unsaved edits are lost.
  useEffect(() => {
    const t = channelRecord(list, "telegram");
    const s = channelRecord(list, "slack");
    if (t) setTelegram(telegramForm(t));
    if (s) setSlack(slackForm(s));
  }, [list]);

  // Decided once per showing: the first time Slack is found connected with
  // the list in hand, whether it acts or not, so a channel switched off and
  // saved during this showing stays off.
  const decided = useRef(false);
  useEffect(() => {
    if (decided.current || !connected || list === undefined) return;
    decided.current = true;
    const call = autoSwitchOnCall(channelRecord(list, "slack"));
    if (!call) return;
    setSlack((f) => ({ ...f, enabled: true }));
    // The automatic switch-on: if it does not save, the form still shows Slack on and its Save sends it.
    upsert(call).catch(() => undefined);
  }, [connected, list, upsert]);

  return { list, loaded: list !== undefined, connected, telegram, setTelegram, slack, setSlack, upsert };
}

/** Runs a save and answers the section's message line. */
export async function saveChannel(upsert: (args: SaveCall) => Promise<unknown>, call: SaveCall, success: string, fallback: string): Promise<LineMessage> {
  const saved = await runCall(() => upsert(call), { fallback, quiet: true });
  return saved.ok ? { type: "success", text: success } : { type: "error", text: saved.message };
}

export function useChannelTests() {
  const sendTest = useAction(api.actions.notifyChannels.sendTestNotification);
  const setupWebhook = useAction(api.actions.notifyChannels.setupTelegramWebhook);
  const FAILED_TEST = "Failed to send test notification";
  const FAILED_WEBHOOK = "Failed to setup webhook";
  return {
    async test(channel: "telegram" | "slack"): Promise<LineMessage> {
      const sent = await runCall(() => sendTest({ channel }), { fallback: FAILED_TEST, quiet: true });
      if (!sent.ok) return { type: "error", text: sent.message };
      if (sent.value.success) return { type: "success", text: `Test notification sent to ${channel === "telegram" ? "Telegram" : "Slack"}!` };
      return { type: "error", text: sent.value.error || FAILED_TEST };
    },
    async webhook(): Promise<LineMessage> {
      const set = await runCall(() => setupWebhook({}), { fallback: FAILED_WEBHOOK, quiet: true });
      if (!set.ok) return { type: "error", text: set.message };
      if (set.value.success) return { type: "success", text: `Webhook configured: ${set.value.webhookUrl ?? ""}` };
      return { type: "error", text: set.value.error || FAILED_WEBHOOK };
    },
  };
}

export type AlertChannels = ReturnType<typeof useAlertChannels>;
export type { NotificationChannel };
