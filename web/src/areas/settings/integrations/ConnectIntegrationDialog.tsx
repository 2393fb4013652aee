import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { useCall } from "../../../frame/backend";
import { Button, Dialog, RadioGroup, TextField } from "../../../frame/design";
import { OutsideLink } from "../../../frame/page";
import { connectionVisibilityOptions, type CardSource, type ConnectionVisibility } from "./hubModel";

// Names a connection and chooses who may use it; for a key integration it
// also takes the key, which is write-only: sent once, never shown again.

export interface ConnectDetails {
  nickname: string;
  visibility: ConnectionVisibility;
  apiKey?: string;
}

export interface ConnectIntegrationDialogProps {
  open: boolean;
  providerName: string;
  providerId: string;
  source: CardSource;
  authMode?: string;
  apiKeyHint?: string;
  credentialHelpUrl?: string;
  defaultNickname?: string;
  initialNickname?: string;
  initialVisibility?: ConnectionVisibility;
  onClose(): void;
  /** Saves what the dialog gathered; rejecting keeps the dialog open with its values. */
  onContinue(details: ConnectDetails): Promise<void>;
}

export function ConnectIntegrationDialog(props: ConnectIntegrationDialogProps) {
  const {
    open,
    providerName: name,
    providerId,
    source,
    authMode,
    apiKeyHint,
    credentialHelpUrl,
    defaultNickname,
    initialNickname,
    initialVisibility,
    onClose,
    onContinue,
  } = props;
  const [nickname, setNickname] = useState("");
  const [visibility, setVisibility] = useState<ConnectionVisibility>("team-only");
  const [apiKey, setApiKey] = useState("");
  const { busy: saving, run } = useCall();
  const nicknameField = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!open) return;
    setNickname(initialNickname ?? defaultNickname ?? "");
    setVisibility(initialVisibility ?? "team-only");
    setApiKey("");
    nicknameField.current?.focus();
  }, [open, providerId, initialNickname, defaultNickname, initialVisibility]);

  if (!open) return null;
  const byKey = source === "deep" && authMode === "api-key";
  const keyLabel = apiKeyHint || `${name} API key`;
  const chosen = connectionVisibilityOptions.find((o) => o.value === visibility)!;
  const mainLabel = byKey ? `Connect ${name}` : source === "long-tail" ? "Enable & open Composio" : `Continue to ${name}`;

  const submit = async () => {
    const key = apiKey.trim();
    if (byKey && key === "") {
      toast.error(`Paste your ${keyLabel} first.`);
      return;
    }
    await run(() => onContinue({ nickname: nickname.trim() || defaultNickname || `${name} connection`, visibility, ...(byKey ? { apiKey: key } : {}) }), {
      fallback: "Failed to save connection details",
    });
  };

  return (
    <Dialog title={`Connect ${name}`} onClose={onClose} className="hub-dialog" testId="connect-dialog">
      <p className="settings-muted">Give this connection a name and choose who can use it. You can change either later.</p>
      <TextField
        label="Nickname"
        fieldClassName="hub-field"
        ref={nicknameField}
        value={nickname}
        placeholder={defaultNickname || "Team's Account"}
        onChange={(e) => setNickname(e.target.value)}
      />
      <fieldset className="hub-field">
        <legend>Visibility</legend>
        <RadioGroup label="Visibility" className="hub-visibility" options={connectionVisibilityOptions} value={visibility} onChange={setVisibility} />
        <p className="settings-muted">{chosen.hint}</p>
      </fieldset>
      {byKey && (
        <>
          <TextField
            label={keyLabel}
            fieldClassName="hub-field"
            type="password"
            autoComplete="off"
            value={apiKey}
            placeholder={apiKeyHint || "sk_live_…"}
            onChange={(e) => setApiKey(e.target.value)}
          />
          {credentialHelpUrl && (
            <OutsideLink className="settings-link" href={credentialHelpUrl}>
              Where do I get this key? →
            </OutsideLink>
          )}
          <p className="settings-muted">Your key is stored encrypted on Druvo and never leaves your org. We use it to call {name} on your behalf.</p>
        </>
      )}
      {source === "deep" && !byKey && (
        <p className="settings-muted">
          {authMode === "oauth"
            ? `We'll save these details, then send you to authorize ${name} via OAuth.`
            : `We'll save these details, then take you to the channel setup where you can paste your ${name} bot token.`}
        </p>
      )}
      {source === "long-tail" && (
        <p className="settings-muted">
          We'll enable {name} on this workspace, then open Composio in a new tab so you can authorize it. Your agents see the new tools on the next run.
        </p>
      )}
      <div className="settings-actions">
        <Button disabled={saving} onClick={onClose}>
          Cancel
        </Button>
        <Button kind="primary" busy={saving} busyLabel="Saving…" onClick={() => void submit()}>
          {mainLabel}
        </Button>
      </div>
    </Dialog>
  );
}
