import { useCallback, useMemo, useState } from "react";
import { toast } from "sonner";
import { api, callMessage, runCall, useMutation, useQuery } from "../../../frame/backend";
import { openExternal } from "../../../frame/desktop";
import { COMPOSIO_APPS_URL, withoutScheme } from "../publicUrls";
import type { ConnectDetails } from "./ConnectIntegrationDialog";
import {
  CONNECTED_ONLY_KEY,
  connectedIds,
  finishSetupFailure,
  longTailIntegrations,
  nativeCards,
  needsChannelSetup,
  nicknames,
  passesFilter,
  readConnectedOnly,
  statusNameOf,
  toolkitsWith,
  type IntegrationCard,
} from "./hubModel";
import { openOAuthPopup } from "./oauthPopup";
import { askToConfirm } from "../../../frame/design";
import { navigateTo } from "../../../frame/nav";

// The hub's subscriptions, the maps joined from them, its filters and the
// calls of its cards, dialog and OAuth banner.

export interface PendingOAuth {
  card: IntegrationCard;
  popup: Window | null;
  linking: boolean;
}

function storedConnectedOnly(): boolean {
  try {
    return readConnectedOnly(window.localStorage.getItem(CONNECTED_ONLY_KEY));
  } catch {
    return false;
  }
}

function storeConnectedOnly(on: boolean): void {
  try {
    window.localStorage.setItem(CONNECTED_ONLY_KEY, on ? "1" : "0");
  } catch {
    // only the remembered switch is lost
  }
}

export function useIntegrationsHub() {
  const catalog = useQuery(api.deepIntegrations.listCatalog, {});
  const configs = useQuery(api.deepIntegrations.listForOrg, {});
  const composio = useQuery(api.settings.getComposioSettings, {});
  const channels = useQuery(api.notificationChannels.list, {});
  const me = useQuery(api.users.me, {});
  const saveMeta = useMutation(api.deepIntegrations.saveConnectionMeta);
  const connect = useMutation(api.deepIntegrations.connect);
  const setStatus = useMutation(api.integrations.setStatus);
  const setComposio = useMutation(api.settings.setComposioConfig);

  const [search, setSearch] = useState("");
  const [category, setCategory] = useState("all");
  const [connectedOnly, setConnectedOnlyState] = useState(storedConnectedOnly);
  const [showChips, setShowChips] = useState(false);
  const [dialogCard, setDialogCard] = useState<IntegrationCard | null>(null);
  const [busyToolkit, setBusyToolkit] = useState<string | null>(null);
  const [pendingOAuth, setPendingOAuth] = useState<PendingOAuth | null>(null);
  const organizationId = me?.organizationId ?? me?.organization?._id;

  const sources = useMemo(
    () => ({ configs, enabledToolkits: composio?.enabledToolkits, toolkitMetadata: composio?.toolkitMetadata, channels }),
    [configs, composio, channels],
  );
  const connected = useMemo(() => connectedIds(sources), [sources]);
  const names = useMemo(() => nicknames(sources), [sources]);
  const native = useMemo(() => nativeCards(catalog ?? []), [catalog]);
  const filter = { search, category, connectedOnly };
  const shownNative = native.filter((c) => passesFilter(c, filter, connected));
  const shownLongTail = longTailIntegrations.filter((c) => passesFilter(c, filter, connected));
  const slackChannel = (channels ?? []).some((c) => c.channel === "slack" && c.enabled);

  const setConnectedOnly = useCallback((on: boolean) => {
    setConnectedOnlyState(on);
    storeConnectedOnly(on);
  }, []);

  /** Adds (`on`) or removes one toolkit; sends nothing when the list would not change. */
  const setToolkit = useCallback(
    async (card: IntegrationCard, on: boolean) => {
      if (!composio) return;
      const next = toolkitsWith(composio.enabledToolkits ?? [], card.id, on);
      if (next === null) return;
      setBusyToolkit(card.id);
      await runCall(() => setComposio({ enabled: true, enabledToolkits: next }), {
        fallback: `Failed to toggle ${card.name}`,
        success: on ? `${card.name} enabled — authorize at ${withoutScheme(COMPOSIO_APPS_URL)}` : `${card.name} disabled`,
      });
      setBusyToolkit(null);
    },
    [composio, setComposio],
  );

  const startOAuth = useCallback(
    async (card: IntegrationCard) => {
      const started = await openOAuthPopup(card.id, organizationId);
      if (started) setPendingOAuth({ card, popup: started.popup, linking: false });
    },
    [organizationId],
  );

  const openConnect = useCallback(
    async (card: IntegrationCard) => {
      if (card.source === "long-tail") {
        void runCall(() => openExternal(COMPOSIO_APPS_URL), { fallback: "Something went wrong" });
      } else if (card.authMode === "oauth") {
        await startOAuth(card);
      }
      setDialogCard(card);
    },
    [startOAuth],
  );

  /** The dialog's save: rejects (and the dialog stays) on a failure. */
  const saveConnection = useCallback(
    async (card: IntegrationCard, details: ConnectDetails) => {
      if (card.source === "long-tail") {
        await setComposio({ enabled: true, toolkitMeta: { slug: card.id, nickname: details.nickname, visibility: details.visibility } });
      } else {
        await saveMeta({ integrationId: card.id, nickname: details.nickname, visibility: details.visibility });
        if (card.authMode === "api-key") {
          await connect({ integrationId: card.id, apiKey: details.apiKey ?? "" });
          toast.success(`${card.name} connected.`);
        } else if (card.authMode === "bot-token") {
          try {
            await connect({ integrationId: card.id });
            toast.success(`${card.name} connected.`);
          } catch (error) {
            if (!needsChannelSetup(callMessage(error, ""))) throw error;
            toast(`${card.name} needs a Slack bot token first — taking you to Connected Channels…`);
          }
        }
      }
      setDialogCard(null);
      if (card.source === "long-tail") void setToolkit(card, true);
      else if (card.authMode === "bot-token" && !slackChannel) navigateTo("settings", "channels");
    },
    [connect, saveMeta, setComposio, setToolkit, slackChannel],
  );

  const disconnectNative = useCallback(
    async (card: IntegrationCard) => {
      const question = `Disconnect ${card.name}?\n\nThis will revoke Druvo's access token, disable the integration's tools, and stop notifications. You can reconnect anytime.`;
      if (!(await askToConfirm(question))) return;
      await runCall(() => setStatus({ name: statusNameOf(card.id), status: "disconnected" }), {
        fallback: "Something went wrong",
        success: `${card.name} disconnected.`,
        shown: (message) => `Disconnect failed: ${message}`,
      });
    },
    [setStatus],
  );

  const finishSetup = useCallback(async () => {
    if (!pendingOAuth) return;
    const { card } = pendingOAuth;
    setPendingOAuth({ ...pendingOAuth, linking: true });
    const linked = await runCall(() => connect({ integrationId: card.id }), {
      fallback: "",
      success: `${card.name} connected.`,
      shown: (message) => finishSetupFailure(card.name, message),
    });
    if (linked.ok) setPendingOAuth(null);
    else setPendingOAuth((p) => (p ? { ...p, linking: false } : p));
  }, [connect, pendingOAuth]);

  const reopenOAuth = useCallback(async () => {
    if (!pendingOAuth) return;
    const started = await openOAuthPopup(pendingOAuth.card.id, organizationId);
    if (started) setPendingOAuth((p) => (p ? { ...p, popup: started.popup } : p));
  }, [organizationId, pendingOAuth]);

  const cancelOAuth = useCallback(() => {
    try {
      pendingOAuth?.popup?.close();
    } catch {
      // a closed or foreign window
    }
    setPendingOAuth(null);
  }, [pendingOAuth]);

  return {
    catalogLoaded: catalog !== undefined,
    totalCards: native.length + longTailIntegrations.length,
    shownNative,
    shownLongTail,
    connected,
    names,
    search,
    setSearch,
    category,
    setCategory,
    connectedOnly,
    setConnectedOnly,
    showChips,
    setShowChips,
    dialogCard,
    closeDialog: () => setDialogCard(null),
    busyToolkit,
    pendingOAuth,
    openConnect,
    saveConnection,
    setToolkit,
    disconnectNative,
    finishSetup,
    reopenOAuth,
    cancelOAuth,
  };
}

export type IntegrationsHubState = ReturnType<typeof useIntegrationsHub>;
