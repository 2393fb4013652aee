import { useCallback, useEffect, useState } from "react";
import type { Integration } from "../../../frame/backend";
import { oauthClaimHolds, readOAuthReturn, type OAuthBanner } from "./model";

const SHOWN_MS = 8000;
// A success the service claimed in the address, waiting for the live record to agree.
const CLAIM_WAIT_MS = 15000;

/**
 * The banner of the address the OAuth flow returned with. Read once on
 * mount; the query is then dropped from the address. A success claim shows
 * only once the live record of that integration reads "connected", so a
 * hand-made address shows nothing.
 */
export function useOAuthReturn(list: readonly Integration[] | undefined): { banner: OAuthBanner | null; close: () => void } {
  const [claim, setClaim] = useState<OAuthBanner | null>(null);
  const [shownAt, setShownAt] = useState<number | null>(null);

  useEffect(() => {
    const read = readOAuthReturn(window.location.search, window.location.pathname, window.location.hash);
    if (!read) return;
    window.history.replaceState(window.history.state, "", read.replaceWith);
    setClaim(read.banner);
  }, []);

  const holds = claim !== null && oauthClaimHolds(claim, list);

  useEffect(() => {
    if (holds && shownAt === null) setShownAt(Date.now());
  }, [holds, shownAt]);

  // Shown: closes after 8 s. Not yet borne out: given up after a while.
  useEffect(() => {
    if (claim === null) return;
    const timer = window.setTimeout(() => setClaim(null), shownAt !== null ? SHOWN_MS : CLAIM_WAIT_MS);
    return () => window.clearTimeout(timer);
  }, [claim, shownAt]);

  const close = useCallback(() => setClaim(null), []);
  return { banner: claim !== null && (shownAt !== null || holds) ? claim : null, close };
}
