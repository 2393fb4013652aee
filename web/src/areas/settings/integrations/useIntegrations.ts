import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Integration, runCall, useAction, useMutation, useQuery, useSignedInArgs } from "../../../frame/backend";
import { isDesktop, openExternal } from "../../../frame/desktop";
import {
  canSync,
  consentAddress,
  disconnectQuestion,
  listKey,
  listNeedsSeed,
  manualSyncUnavailable,
  maskedKey,
  needsReconnectText,
  syncCallOf,
  withKnownKeys,
} from "./model";
import { askToConfirm } from "../../../frame/design";

export interface PageMessage {
  text: string;
  error: boolean;
}

// A failure's words go to the page's message line, not to a toast.
const toLine = (fallback: string) => ({ fallback, quiet: true }) as const;

/**
 * The integrations list and everything done to an integration: seeding,
 * the key-known map, the page message and busy flags, connecting by key or
 * OAuth, disconnecting and Sync Now.
 */
export function useIntegrations() {
  const list = useQuery(api.integrations.list, useSignedInArgs({}));
  const seed = useMutation(api.integrations.seed);
  const setStatus = useMutation(api.integrations.setStatus);
  const storeApiKey = useMutation(api.integrations.storeApiKey);
  const connectOAuthCall = useMutation(api.integrations.connectOAuth);
  const testConnection = useAction(api.syncActions.testConnection);
  const syncLinear = useAction(api.syncActions.syncLinear);
  const syncHubspot = useAction(api.syncActions.syncHubspot);

  const [known, setKnown] = useState<Record<string, string>>({});
  const [message, setMessage] = useState<PageMessage | null>(null);
  const [connecting, setConnecting] = useState(false);
  const [syncing, setSyncing] = useState(false);

  // One seed call at a time, and one per distinct list, so a list the seed
  // cannot fix does not call it again and again.
  const seeding = useRef(false);
  const seededFor = useRef<string | null>(null);
  useEffect(() => {
    if (!list || !listNeedsSeed(list)) return;
    const key = listKey(list);
    if (seeding.current || seededFor.current === key) return;
    seeding.current = true;
    seededFor.current = key;
    void runCall(() => seed({}), { fallback: "Failed to set up the integrations" }).then(() => {
      seeding.current = false;
    });
  }, [list, seed]);

  useEffect(() => {
    if (list) setKnown((k) => withKnownKeys(k, list));
  }, [list]);

  const connectWithKey = useCallback(
    async (i: Integration, apiKey: string): Promise<boolean> => {
      if (apiKey.trim() === "") {
        setMessage({ text: "Please enter an API key", error: true });
        return false;
      }
      setConnecting(true);
      setMessage(null);
      const connected = await runCall(async () => {
        const result = await testConnection({ integrationName: i.name, apiKey });
        if (!result?.success) return { ok: false, text: result?.message ?? "Connection failed" };
        setMessage({ text: result.message, error: false });
        await setStatus({ name: i.name, status: "connected" });
        await storeApiKey({ name: i.name, apiKey });
        return { ok: true, text: result.message };
      }, toLine("Connection failed"));
      setConnecting(false);
      if (!connected.ok || !connected.value.ok) {
        setMessage({ text: connected.ok ? connected.value.text : connected.message, error: true });
        return false;
      }
      setKnown((k) => ({ ...k, [i.name]: maskedKey(apiKey.slice(-4)) }));
      return true;
    },
    [testConnection, setStatus, storeApiKey],
  );

  const connectWithOAuth = useCallback(
    async (i: Integration) => {
      setMessage(null);
      setConnecting(true);
      const started = await runCall(async () => {
        const result = await connectOAuthCall({ name: i.name });
        if (result?.authorizeUrl === undefined) return;
        // Only an https consent screen, and inside the desktop only in the system browser.
        const url = consentAddress(result.authorizeUrl);
        if (url === null) {
          setMessage({ text: "Failed to start OAuth flow", error: true });
          return;
        }
        if (isDesktop()) {
          await openExternal(url);
          setMessage({ text: "Opening browser to connect — complete the flow there, then come back.", error: false });
        } else {
          window.location.assign(url);
        }
      }, toLine("Failed to start OAuth flow"));
      if (!started.ok) setMessage({ text: started.message, error: true });
      setConnecting(false);
    },
    [connectOAuthCall],
  );

  /** Answers whether the integration was disconnected. */
  const disconnect = useCallback(
    async (i: Integration): Promise<boolean> => {
      if (!(await askToConfirm(disconnectQuestion(i.name)))) return false;
      const disconnected = await runCall(() => setStatus({ name: i.name, status: "disconnected" }), toLine("Something went wrong"));
      if (!disconnected.ok) {
        setMessage({ text: `Disconnect failed: ${disconnected.message}`, error: true });
        return false;
      }
      // The integration is disconnected already; a key left behind is not worth a word.
      await runCall(() => storeApiKey({ name: i.name, apiKey: "" }), toLine("Something went wrong"));
      setKnown((k) => Object.fromEntries(Object.entries(k).filter(([name]) => name !== i.name)));
      setMessage({ text: `${i.name} disconnected.`, error: false });
      return true;
    },
    [setStatus, storeApiKey],
  );

  const syncNow = useCallback(
    async (i: Integration) => {
      if (!canSync(i, known)) {
        setMessage({ text: needsReconnectText, error: true });
        return;
      }
      const call = syncCallOf(i.name);
      // Nothing to call: say so instead of claiming a sync.
      if (call.kind === "none") {
        setMessage({ text: manualSyncUnavailable(i.displayName), error: false });
        return;
      }
      setSyncing(true);
      setMessage(null);
      const synced = await runCall(async () => {
        await setStatus({ name: i.name, status: "syncing" });
        const result =
          call.kind === "linear"
            ? await syncLinear({ organizationId: i.organizationId })
            : await syncHubspot({ objectType: "contacts", organizationId: i.organizationId });
        setMessage({ text: result.message, error: !result.success });
        await setStatus({ name: i.name, status: "connected" });
      }, toLine("Sync failed"));
      if (!synced.ok) {
        setMessage({ text: synced.message, error: true });
        // The page says why already; the status only records it.
        await runCall(() => setStatus({ name: i.name, status: "error", errorMessage: synced.message }), toLine("Sync failed"));
      }
      setSyncing(false);
    },
    [known, setStatus, syncLinear, syncHubspot],
  );

  return { list, known, message, setMessage, connecting, syncing, connectWithKey, connectWithOAuth, disconnect, syncNow };
}

export type IntegrationsState = ReturnType<typeof useIntegrations>;
