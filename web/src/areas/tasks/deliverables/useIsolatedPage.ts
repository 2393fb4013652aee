import { useEffect, useState } from "react";
import { createIsolatedPage, releaseIsolatedPage } from "../../../frame/desktop";
import { callMessage } from "../../../frame/backend";

export type IsolatedPageState = { url: string } | { error: string } | null;

/**
 * The desktop shell's address for the page while the caller shows it: made
 * when the page changes, freed when it changes again or the caller goes.
 * Null until the shell answers, and always outside the desktop shell. A
 * new `load` makes the page anew.
 */
export function useIsolatedPage(enabled: boolean, html: string, title: string, runsScripts: boolean, load = 0): IsolatedPageState {
  const [state, setState] = useState<IsolatedPageState>(null);
  useEffect(() => {
    if (!enabled) return;
    let current = true;
    let made: string | null = null;
    setState(null);
    createIsolatedPage({ html, title, runsScripts }).then(
      (url) => {
        if (current) {
          made = url;
          setState({ url });
        } else {
          // A page made after its view went away is let go in the background; a failure leaves the user nothing to do.
          void releaseIsolatedPage(url).catch(() => {});
        }
      },
      (error: unknown) => {
        if (current) setState({ error: callMessage(error) });
      },
    );
    return () => {
      current = false;
      // Letting go as the view leaves: nobody is left to tell of a failure.
      if (made) void releaseIsolatedPage(made).catch(() => {});
    };
  }, [enabled, html, title, runsScripts, load]);
  return enabled ? state : null;
}
