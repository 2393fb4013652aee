import { useState } from "react";
import type { Integration } from "../../../frame/backend/api";
import { apiKeyOnlyHints, oauthProviderOf } from "./model";
import { Button, card, heading, muted, TextInput } from "./ui";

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
    <div style={{ display: "flex", flexDirection: "column", gap: 6 }}>
      <div style={{ display: "flex", gap: 6 }}>
        <TextInput
          type="password"
          autoComplete="off"
          aria-label="API key"
          placeholder={`Enter ${integration.displayName} API Key`}
          value={apiKey}
          onChange={(e) => setApiKey(e.target.value)}
          style={{ flex: 1 }}
        />
        <Button
          variant="primary"
          disabled={connecting}
          onClick={() =>
            void onConnectKey(apiKey).then((ok) => {
              if (ok) setApiKey("");
            })
          }
        >
          {connecting ? "Connecting..." : "Connect"}
        </Button>
      </div>
      {hint && <div style={muted}>{hint}</div>}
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
      <section style={{ ...card, display: "flex", flexDirection: "column", gap: 8 }}>
        <div>
          <Button variant="primary" disabled={connecting} onClick={onConnectOAuth}>
            {provider.button}
          </Button>
        </div>
        <div style={muted}>Securely connect with one click via OAuth</div>
        {provider.apiKeyHint && (
          <>
            <button type="button" aria-expanded={keyOpen} onClick={() => setKeyOpen((o) => !o)} style={{ ...muted, background: "none", border: 0, padding: 0, textAlign: "left", cursor: "pointer", textDecoration: "underline" }}>
              Or connect with API key
            </button>
            {keyOpen && <KeyForm {...props} hint={provider.apiKeyHint} />}
          </>
        )}
      </section>
    );
  }
  return (
    <section style={{ ...card, display: "flex", flexDirection: "column", gap: 8 }}>
      <h3 style={heading}>Connect {integration.displayName}</h3>
      <KeyForm {...props} hint={Object.hasOwn(apiKeyOnlyHints, integration.name) ? apiKeyOnlyHints[integration.name] : undefined} />
    </section>
  );
}
