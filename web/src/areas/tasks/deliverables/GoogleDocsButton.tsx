import { useState } from "react";
import { api, useAction, useMutation, useQuery, runCall } from "../../../frame/backend";
import { isDesktop, openExternal } from "../../../frame/desktop";
import { leaveFor } from "./navigation";
import { Button } from "../../../frame/design";

export interface GoogleDocsButtonProps {
  title: string;
  markdown: string;
  className?: string;
}

const isHttps = (url: string) => /^https:\/\//i.test(url);
const isWeb = (url: string) => /^https?:\/\//i.test(url);

/**
 * Sends the text to Google Docs through the organisation's Google Drive
 * integration, or connects that integration first. Only an https
 * authorisation address and an http(s) document address are followed; in
 * the desktop both open in the system browser, never in the main window.
 */
export function GoogleDocsButton({ title, markdown, className = "dlv-button" }: GoogleDocsButtonProps) {
  const me = useQuery(api.users.me, {});
  const gdrive = useQuery(api.integrations.getByName, { name: "gdrive" });
  const send = useAction(api.actions.googleDocs.sendToGoogleDocs);
  const connect = useMutation(api.integrations.connectOAuth);
  const [sending, setSending] = useState(false);
  const [sentUrl, setSentUrl] = useState<string | undefined>();
  const [error, setError] = useState<string | undefined>();
  const organizationId = me?.organization?._id ?? me?.organizationId;

  const onSend = async () => {
    if (!organizationId) return;
    setSending(true);
    setError(undefined);
    // The failure's words go beside the button, not into a toast.
    const sent = await runCall(
      async () => {
        const result = await send({ organizationId, title, markdownContent: markdown });
        if (!result?.success || !result.url || !isWeb(result.url)) return result?.error || "Failed to send";
        setSentUrl(result.url);
        await openExternal(result.url);
        return undefined;
      },
      { fallback: "Failed to send", quiet: true },
    );
    setError(sent.ok ? sent.value : sent.message);
    setSending(false);
  };

  const onConnect = async () => {
    setError(undefined);
    const connected = await runCall(
      async () => {
        const { authorizeUrl } = (await connect({ name: "gdrive" })) ?? {};
        if (!authorizeUrl) return undefined;
        if (!isHttps(authorizeUrl)) return "Refused an authorisation address that is not https";
        if (isDesktop()) await openExternal(authorizeUrl);
        else leaveFor(authorizeUrl);
        return undefined;
      },
      { fallback: "Failed to connect", quiet: true },
    );
    setError(connected.ok ? connected.value : connected.message);
  };

  const connected = gdrive?.status === "connected";
  return (
    <>
      {connected ? (
        <Button
          className={className}
          disabled={sending || !organizationId}
          title={sentUrl ? "Send again to Google Docs" : "Send to Google Docs"}
          onClick={() => void onSend()}
        >
          {sending ? "Sending..." : sentUrl ? "Sent to Docs" : "Google Docs"}
        </Button>
      ) : (
        <Button className={className} title="Connect Google Docs" onClick={() => void onConnect()}>
          Connect Google
        </Button>
      )}
      {error && (
        <span className="dlv-error" role="alert" title={error}>
          {error}
        </span>
      )}
    </>
  );
}
