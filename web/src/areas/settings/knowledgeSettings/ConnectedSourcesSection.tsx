import { useState, type ReactNode } from "react";
import { api, type ConnectorSource, runCall, useAction, useMutation, useQuery } from "../../../frame/backend";
import { openExternal } from "../../../frame/desktop";
import { Button } from "../../../frame/design";
import { authorizeTarget, connectionText, isConnected, localDate, syncReport, type SourceRecord } from "./connectedSources";

// Google Drive, Notion and Gmail as sources of the knowledge base: connect
// through the provider's consent page in the system browser, and sync now.
// Each source has its own syncing flag, so they can sync side by side.

type Message = { type: "success" | "error"; text: string };

function SourceRow({ mark, name, status, children }: { mark: string; name: string; status: string; children: ReactNode }) {
  return (
    <div className="knowledge-source" role="group" aria-label={name}>
      <span className="knowledge-source-mark" aria-hidden="true">
        {mark}
      </span>
      <div className="knowledge-source-text">
        <strong>{name}</strong>
        <p className="settings-muted">{status}</p>
      </div>
      <div className="settings-actions">{children}</div>
    </div>
  );
}

export function ConnectedSourcesSection() {
  const me = useQuery(api.users.me, {});
  const gdrive = useQuery(api.integrations.getByName, { name: "gdrive" });
  const notion = useQuery(api.integrations.getByName, { name: "notion" });
  const connectOAuth = useMutation(api.integrations.connectOAuth);
  const triggerSync = useAction(api.actions.connectorSync.triggerSync);
  const [message, setMessage] = useState<Message | null>(null);
  const [syncing, setSyncing] = useState<Record<ConnectorSource, boolean>>({ gdrive: false, notion: false, gmail: false });
  const organizationId = me?.organization?._id ?? me?.organizationId;

  const connect = async (name: "gdrive" | "notion") => {
    setMessage(null);
    const started = await runCall(
      async () => {
        const url = authorizeTarget(await connectOAuth({ name }));
        if (!url) throw new Error("Failed to start OAuth");
        await openExternal(url);
      },
      { fallback: "Failed to start OAuth", quiet: true },
    );
    if (!started.ok) setMessage({ type: "error", text: started.message });
  };

  const sync = async (source: ConnectorSource) => {
    if (!organizationId) return;
    setSyncing((s) => ({ ...s, [source]: true }));
    setMessage(null);
    const synced = await runCall(() => triggerSync({ organizationId, source }), { fallback: "Sync failed", quiet: true });
    setMessage(synced.ok ? { type: "success", text: syncReport(source, synced.value?.synced) } : { type: "error", text: synced.message });
    setSyncing((s) => ({ ...s, [source]: false }));
  };

  const syncButton = (source: ConnectorSource) => (
    <Button disabled={syncing[source]} onClick={() => void sync(source)}>
      {syncing[source] ? "Syncing..." : "Sync Now"}
    </Button>
  );

  const oauthControls = (name: "gdrive" | "notion", record: SourceRecord | null | undefined) =>
    isConnected(record) ? (
      <>
        {syncButton(name)}
        <span className="settings-badge" data-tone="good">
          Connected
        </span>
      </>
    ) : (
      <Button kind="primary" onClick={() => void connect(name)}>
        Connect
      </Button>
    );

  const driveConnected = isConnected(gdrive);
  return (
    <section className="settings-section" aria-labelledby="connected-sources-heading">
      <h2 id="connected-sources-heading">Connected Sources</h2>
      <p className="settings-lead">
        Sync data from Google Drive, Notion, and Gmail into the knowledge base so agents can search across your documents, wikis, and emails.
      </p>
      {message && (
        <p className="knowledge-message" data-type={message.type} role={message.type === "error" ? "alert" : "status"}>
          {message.text}
        </p>
      )}
      <SourceRow mark="📄" name="Google Drive" status={connectionText(gdrive, "Not connected", localDate)}>
        {oauthControls("gdrive", gdrive)}
      </SourceRow>
      <SourceRow
        mark="📝"
        name="Notion"
        status={connectionText(notion, "Not connected — requires NOTION_CLIENT_ID and NOTION_CLIENT_SECRET env vars", localDate)}
      >
        {oauthControls("notion", notion)}
      </SourceRow>
      <SourceRow
        mark="📧"
        name="Gmail"
        status={driveConnected ? "Uses your connected Google account (reads last 7 days of email)" : "Connect Google Drive first to enable Gmail sync"}
      >
        {driveConnected ? syncButton("gmail") : <span className="settings-muted">Requires Google Drive</span>}
      </SourceRow>
      <p className="settings-muted">
        Synced content is indexed with type "connector" in the knowledge base and is automatically searched by agents. Auto-sync runs every 15 minutes for
        connected sources.
      </p>
    </section>
  );
}
