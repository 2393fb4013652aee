import { useState } from "react";
import { OutsideLink } from "../../../frame/page";
import { Button, Switch } from "../../../frame/design";
import { slackRequestUrls } from "../publicUrls";
import { channelRecord, isStored, slackSave, type SlackForm, type SlackSecret } from "./alertChannelsModel";
import { DeliveryStatus, FilterChecks, MessageLine, SecretField } from "./ChannelPieces";
import { filledManifest, SLACK_MANIFEST_PAGE } from "./slackManifest";
import { saveChannel, useChannelTests, type AlertChannels, type LineMessage } from "./useAlertChannels";

const secretFields: ReadonlyArray<{ key: SlackSecret; label: string; aside: string; placeholder: string; hint: string }> = [
  {
    key: "slackToken",
    label: "Bot User OAuth Token",
    aside: "(required for @mentions)",
    placeholder: "xoxb-0000000000-0000000000000-xxxxxxxxxxxxxxxxxxxxxxxx",
    hint: "Slack app → OAuth & Permissions → Bot User OAuth Token. Enables @mentions, plan-from-thread, reminders, and progress streaming.",
  },
  {
    key: "slackSigningSecret",
    label: "Signing Secret",
    aside: "(required for buttons)",
    placeholder: "a1b2c3d4e5f6…",
    hint: "Slack app → Basic Information → Signing Secret. Required to verify interactive button clicks.",
  },
  {
    key: "webhookUrl",
    label: "Webhook URL",
    aside: "(optional — legacy)",
    placeholder: "https://hooks.slack.com/services/T00000000/B00000000/XXXXXXXXXXXXXXXXXXXXXXXX",
    hint: "Only used as a fallback if the bot token isn’t set. Prefer the Bot Token above for the full feature set.",
  },
];

/** The text of an address box, selected as a whole with one click. */
function Address({ label, value }: { label: string; value: string | null }) {
  return (
    <div className="alert-address">
      <span className="settings-label">{label}</span>
      {value ? (
        <code className="settings-code alert-url" aria-label={label}>
          {value}
        </code>
      ) : (
        <span className="settings-muted">This build has no public web address, so Slack has nowhere to call.</span>
      )}
    </div>
  );
}

function ManualSetup({
  form,
  change,
  channels,
  say,
}: {
  form: SlackForm;
  change(patch: Partial<SlackForm>): void;
  channels: AlertChannels;
  say(m: LineMessage): void;
}) {
  const record = channelRecord(channels.list, "slack");
  const urls = slackRequestUrls();
  const copy = async () => {
    try {
      if (!urls) throw new Error("no public address");
      await navigator.clipboard.writeText(filledManifest(urls));
      say({ type: "success", text: `Manifest copied — paste at ${SLACK_MANIFEST_PAGE} → From a manifest` });
    } catch {
      say({ type: "error", text: "Could not copy manifest to clipboard" });
    }
  };
  const setRemoved = (key: SlackSecret, on: boolean) =>
    change({ removed: on ? [...form.removed.filter((k) => k !== key), key] : form.removed.filter((k) => k !== key) });
  return (
    <>
      <div className="settings-note">
        <strong>Quick setup — paste a manifest</strong>
        <p>
          Skip the 20-click scope picker. Copy this manifest, paste at{" "}
          <OutsideLink className="settings-link" href={SLACK_MANIFEST_PAGE}>
            api.slack.com/apps → From a manifest
          </OutsideLink>
          , install to your workspace, then come back here with the Bot Token + Signing Secret.
        </p>
        <Button onClick={() => void copy()}>Copy manifest</Button>
      </div>
      {secretFields.map((f) => (
        <div className="settings-field" key={f.key}>
          <span className="settings-label">
            {f.label} <span className="settings-muted">{f.aside}</span>
          </span>
          <SecretField
            label={f.label}
            value={form.secrets[f.key]}
            onChange={(value) => change({ secrets: { ...form.secrets, [f.key]: value } })}
            placeholder={f.placeholder}
            stored={isStored(record, f.key)}
            removed={form.removed.includes(f.key)}
            onRemove={(on) => setRemoved(f.key, on)}
          />
          <span className="settings-muted">{f.hint}</span>
        </div>
      ))}
      <div className="settings-note">
        <Address label="Events URL — paste in Slack app → Event Subscriptions" value={urls?.events ?? null} />
        <Address label="Interactivity URL — paste in Slack app → Interactivity & Shortcuts" value={urls?.interactive ?? null} />
        <p className="settings-muted">If you used the manifest above, both URLs are already filled in for you.</p>
      </div>
    </>
  );
}

export function SlackSection({ channels }: { channels: AlertChannels }) {
  const { list, connected, slack: form, setSlack: setForm, upsert } = channels;
  const record = channelRecord(list, "slack");
  const [message, setMessage] = useState<LineMessage | null>(null);
  const tests = useChannelTests();
  const change = (patch: Partial<SlackForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    setMessage(null);
    setMessage(await saveChannel(upsert, slackSave(form), "Slack settings saved!", "Failed to save Slack settings"));
  };
  const test = async () => {
    setMessage(null);
    setMessage(await tests.test("slack"));
  };

  return (
    <section className="alert-channel" aria-labelledby="alert-slack">
      <div className="settings-row settings-spread">
        <div className="settings-row">
          <span className="alert-mark" aria-hidden="true">
            💬
          </span>
          <div>
            <div className="settings-row">
              <h3 id="alert-slack">Slack</h3>
              {connected && (
                <span className="settings-badge" data-tone="good">
                  OAuth
                </span>
              )}
            </div>
            <p className="settings-muted">{connected ? "Connected via Slack integration" : "Receive notifications via Slack webhook"}</p>
          </div>
        </div>
        <Switch checked={form.enabled} onChange={(on) => change({ enabled: on })} label="Slack notifications" />
      </div>
      <MessageLine message={message} />
      {form.enabled && (
        <>
          {connected ? (
            <div className="settings-readiness" data-ready="true">
              <strong>Slack is connected via OAuth integration</strong>
              <p>
                Notifications will be sent using the Slack bot token from your integration.
                {record?.config?.hasWebhookUrl === true && " Webhook URL is also configured as a fallback."}
              </p>
            </div>
          ) : (
            <ManualSetup form={form} change={change} channels={channels} say={setMessage} />
          )}
          <FilterChecks filters={form.filters} onChange={(filters) => change({ filters })} />
        </>
      )}
      <div className="settings-row settings-spread alert-footer">
        {form.enabled ? <DeliveryStatus record={record} now={Date.now()} /> : <span />}
        <div className="settings-row">
          {form.enabled && (
            <Button busyLabel="Sending..." run={test}>
              Send Test
            </Button>
          )}
          <Button busyLabel="Saving..." kind="primary" run={save}>
            Save
          </Button>
        </div>
      </div>
    </section>
  );
}
