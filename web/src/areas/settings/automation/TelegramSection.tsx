import { useState } from "react";
import { channelRecord, isStored, telegramSave, type TelegramForm } from "./alertChannelsModel";
import { DeliveryStatus, FilterChecks, MessageLine, SecretField } from "./ChannelPieces";
import { saveChannel, useChannelTests, type AlertChannels, type LineMessage } from "./useAlertChannels";
import { Button, Switch, TextField } from "../../../frame/design";

export function TelegramSection({ channels }: { channels: AlertChannels }) {
  const { list, telegram: form, setTelegram: setForm, upsert } = channels;
  const record = channelRecord(list, "telegram");
  const [message, setMessage] = useState<LineMessage | null>(null);
  const tests = useChannelTests();
  const change = (patch: Partial<TelegramForm>) => setForm((f) => ({ ...f, ...patch }));
  const stored = isStored(record, "botToken");
  const removed = form.removed.includes("botToken");

  const save = async () => {
    setMessage(null);
    const built = telegramSave(form);
    if ("error" in built) return setMessage({ type: "error", text: built.error });
    setMessage(await saveChannel(upsert, built.call, "Telegram settings saved!", "Failed to save Telegram settings"));
  };
  const run = (call: () => Promise<LineMessage>) => async () => {
    setMessage(null);
    setMessage(await call());
  };

  return (
    <section className="alert-channel" aria-labelledby="alert-telegram">
      <div className="settings-row settings-spread">
        <div className="settings-row">
          <span className="alert-mark" aria-hidden="true">
            ✈️
          </span>
          <div>
            <h3 id="alert-telegram">Telegram</h3>
            <p className="settings-muted">Receive notifications via Telegram bot</p>
          </div>
        </div>
        <Switch checked={form.enabled} onChange={(on) => change({ enabled: on })} label="Telegram notifications" />
      </div>
      <MessageLine message={message} />
      {form.enabled && (
        <>
          <TextField
            fieldClassName="settings-field"
            label="Telegram Chat ID"
            className="alert-input"
            placeholder="e.g. 123456789"
            value={form.chatId}
            onChange={(e) => change({ chatId: e.target.value })}
            hint="Send /start to @userinfobot on Telegram to get your Chat ID"
          />
          <div className="settings-field">
            <span className="settings-label">Bot Token</span>
            <SecretField
              label="Bot Token"
              value={form.secrets.botToken}
              onChange={(botToken) => change({ secrets: { botToken } })}
              placeholder="Leave empty to use server default"
              stored={stored}
              removed={removed}
              onRemove={(on) => change({ removed: on ? ["botToken"] : [] })}
            />
            <span className="settings-muted">Leave empty to use server default</span>
          </div>
          <FilterChecks filters={form.filters} onChange={(filters) => change({ filters })} />
        </>
      )}
      <div className="settings-row settings-spread alert-footer">
        {form.enabled ? <DeliveryStatus record={record} now={Date.now()} /> : <span />}
        <div className="settings-row">
          {form.enabled && (
            <>
              <Button busyLabel="Setting up..." title="Register Telegram webhook for button callbacks (approve/reject)" run={run(tests.webhook)}>
                Setup Webhook
              </Button>
              <Button busyLabel="Sending..." run={run(() => tests.test("telegram"))}>
                Send Test
              </Button>
            </>
          )}
          <Button busyLabel="Saving..." kind="primary" run={save}>
            Save
          </Button>
        </div>
      </div>
    </section>
  );
}
