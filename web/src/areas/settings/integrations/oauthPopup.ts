import { toast } from "sonner";
import { isDesktop, openExternal } from "../../../frame/desktop";
import { HOSTED_APP_URL } from "../publicUrls";
import { oauthAddress } from "./hubModel";

// The vendor's OAuth flow, run by the hosted web application. In a browser
// it opens in a popup; the desktop's web view opens no popups, so there the
// system browser shows it. The main window is never navigated.

export interface OAuthStart {
  /** The popup, or null when the system browser shows the flow. */
  popup: Window | null;
}

export const OAUTH_POPUP_FEATURES = "width=600,height=700,menubar=no,toolbar=no,location=no,status=no";

const hostOf = (url: string) => {
  try {
    return new URL(url).host;
  } catch {
    return url;
  }
};

/** Starts the flow for a card; null (after a toast) when it could not start. */
export async function openOAuthPopup(cardId: string, organizationId: string | undefined): Promise<OAuthStart | null> {
  if (!organizationId) {
    toast.error("Not signed in — refresh and try again.");
    return null;
  }
  const address = oauthAddress(HOSTED_APP_URL, cardId, organizationId);
  if (!address.startsWith("https://")) {
    toast.error(`OAuth needs the hosted app on https; ${hostOf(address)} is not.`);
    return null;
  }
  if (isDesktop()) {
    try {
      await openExternal(address);
      return { popup: null };
    } catch {
      toast.error(`Could not open your browser for ${hostOf(address)}.`);
      return null;
    }
  }
  const popup = window.open(address, `druvo-oauth-${cardId}`, OAUTH_POPUP_FEATURES);
  if (!popup) {
    toast.error(`Popup blocked — allow popups for ${hostOf(HOSTED_APP_URL)} and retry.`);
    return null;
  }
  return { popup };
}
