import { useState } from "react";
import type { Integration } from "../../../frame/backend";
import { Button, TextField } from "../../../frame/design";
import { apiKeyOnlyHints, oauthProviderOf } from "./model";

interface Props {
  integration: Integration;
  connecting: boolean;
  onConnectKey: (apiKey: string) => Promise<boolean>;
  onConnectOAuth: () => void;
}

function KeyForm({ integration, connecting, onConnectKey, hint }: Omit<Props, "onConnectOAuth"> & { hint?: string }) {
  // The key is typed, sent and forgotten: never prefilled, never shown again.
  const [apiKey, setApiKey] = useState("");
  return (
    <div className="ig-col-6">
      <div className="ig-row-6">
        <TextField
          label="API key"
          hideLabel
          fieldClassName="ig-grow"
          type="password"
          autoComplete="off"
          placeholder={`Enter ${integration.displayName} API Key`}
          value={apiKey}
          onChange={(e) => setApiKey(e.target.value)}
        />
        <Button
          kind="primary"
          busy={connecting}
          busyLabel="Connecting..."
          onClick={() =>
            void onConnectKey(apiKey).then((ok) => {
              if (ok) setApiKey("");
            })
          }
        >
          Connect
        </Button>
      </div>
      {hint && <div className="ig-muted">{hint}</div>}
    </div>
  );
}

/** How a disconnected integration connects: OAuth with a key as the alternative where there is one, else a key. */
export function ConnectSection(props: Props) {
  const { integration, connecting, onConnectOAuth } = props;
  const provider = oauthProviderOf(integration.name);
  const [keyOpen, setKeyOpen] = useState(false);
  if (provider) {
    return (
      <section className="ig-card ig-col">
        <div>
          <Button kind="primary" disabled={connecting} onClick={onConnectOAuth}>
            {provider.button}
          </Button>
        </div>
        <div className="ig-muted">Securely connect with one click via OAuth</div>
        {provider.apiKeyHint && (
          <>
            <Button kind="link" className="ig-keylink" aria-expanded={keyOpen} onClick={() => setKeyOpen((o) => !o)}>
              Or connect with API key
            </Button>
            {keyOpen && <KeyForm {...props} hint={provider.apiKeyHint} />}
          </>
        )}
      </section>
    );
  }
  return (
    <section className="ig-card ig-col">
      <h3 className="ig-heading">Connect {integration.displayName}</h3>
      <KeyForm {...props} hint={Object.hasOwn(apiKeyOnlyHints, integration.name) ? apiKeyOnlyHints[integration.name] : undefined} />
    </section>
  );
}
