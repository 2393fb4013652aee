import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Integration, type SyncResult } from "../../../frame/backend/api";
import { useAction, useMutation, useQuery } from "../../../frame/backend/hooks";
import { inDesktop, openExternal } from "../../../frame/desktop";
import {
  canSync,
  consentAddress,
  disconnectQuestion,
  listKey,
  listNeedsSeed,
  manualSyncUnavailable,
  maskedKey,
  messageOf,
  needsReconnectText,
  syncCallOf,
  withKnownKeys,
} from "./model";
import { useSignedInArgs } from "./useSignedInArgs";

export interface PageMessage {
  text: string;
  error: boolean;
}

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
    seed({})
      .catch((e: unknown) => console.warn("[IntegrationsPanel] seed failed:", e))
      .finally(() => {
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
      try {
        const result = await testConnection({ integrationName: i.name, apiKey });
        if (!result?.success) {
          setMessage({ text: result?.message ?? "Connection failed", error: true });
          return false;
        }
        setMessage({ text: result.message, error: false });
        await setStatus({ name: i.name, status: "connected" });
        await storeApiKey({ name: i.name, apiKey });
        setKnown((k) => ({ ...k, [i.name]: maskedKey(apiKey.slice(-4)) }));
        return true;
      } catch (e) {
        setMessage({ text: messageOf(e, "Connection failed"), error: true });
        return false;
      } finally {
        setConnecting(false);
      }
    },
    [testConnection, setStatus, storeApiKey],
  );

  const connectWithOAuth = useCallback(
    async (i: Integration) => {
      setMessage(null);
      setConnecting(true);
      try {
        const result = await connectOAuthCall({ name: i.name });
        if (result?.authorizeUrl === undefined) return;
        // Only an https consent screen, and inside the desktop only in the system browser.
        const url = consentAddress(result.authorizeUrl);
        if (url === null) {
          setMessage({ text: "Failed to start OAuth flow", error: true });
          return;
        }
        if (inDesktop) {
          await openExternal(url);
          setMessage({ text: "Opening browser to connect — complete the flow there, then come back.", error: false });
        } else {
          window.location.assign(url);
        }
      } catch (e) {
        setMessage({ text: messageOf(e, "Failed to start OAuth flow"), error: true });
      } finally {
        setConnecting(false);
      }
    },
    [connectOAuthCall],
  );

  /** Answers whether the integration was disconnected. */
  const disconnect = useCallback(
    async (i: Integration): Promise<boolean> => {
      if (!window.confirm(disconnectQuestion(i.name))) return false;
      try {
        await setStatus({ name: i.name, status: "disconnected" });
      } catch (e) {
        setMessage({ text: `Disconnect failed: ${messageOf(e, String(e))}`, error: true });
        console.error("[integrations] disconnect failed:", e);
        return false;
      }
      await storeApiKey({ name: i.name, apiKey: "" }).catch(() => undefined);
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
      try {
        await setStatus({ name: i.name, status: "syncing" });
        const result: SyncResult =
          call.kind === "linear"
            ? await syncLinear({ organizationId: i.organizationId })
            : await syncHubspot({ objectType: "contacts", organizationId: i.organizationId });
        setMessage({ text: result.message, error: !result.success });
        await setStatus({ name: i.name, status: "connected" });
      } catch (e) {
        const text = messageOf(e, "Sync failed");
        setMessage({ text, error: true });
        await setStatus({ name: i.name, status: "error", errorMessage: text }).catch(() => undefined);
      } finally {
        setSyncing(false);
      }
    },
    [known, setStatus, syncLinear, syncHubspot],
  );

  return { list, known, message, setMessage, connecting, syncing, connectWithKey, connectWithOAuth, disconnect, syncNow };
}

export type IntegrationsState = ReturnType<typeof useIntegrations>;
