import { useEffect, useReducer, useRef, useState } from "react";
import { api, useAction } from "../../../frame/backend";
import { DEBOUNCE_MS, searchFailureMessage, initialEnabled, initialResults, resultsReducer, searchArgs, toggleSource } from "./model";

// The query as typed, settled 350 ms after the last change; the enabled
// sources; and the answer of the latest search only.
export function useUnifiedSearch() {
  const search = useAction(api.actions.unifiedSearch.search);
  const [typed, setTyped] = useState("");
  const [settled, setSettled] = useState("");
  const [enabled, setEnabled] = useState<string[]>([...initialEnabled]);
  const [results, dispatch] = useReducer(resultsReducer, initialResults);
  const seq = useRef(0);
  // Searches follow the query and the sources only, not the call's identity.
  const send = useRef(search);
  send.current = search;

  useEffect(() => {
    const timer = setTimeout(() => setSettled(typed.trim()), DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [typed]);

  useEffect(() => {
    const mine = ++seq.current;
    const args = searchArgs(settled, enabled);
    if (!args) {
      dispatch({ type: "cleared", seq: mine });
      return;
    }
    dispatch({ type: "sent", seq: mine });
    send.current(args).then(
      (answer) => dispatch({ type: "answered", seq: mine, answer }),
      (error: unknown) => dispatch({ type: "failed", seq: mine, message: searchFailureMessage(error) }),
    );
  }, [settled, enabled]);

  return {
    typed,
    setTyped,
    settled,
    enabled,
    toggle: (key: string) => setEnabled((now) => toggleSource(now, key)),
    results,
  };
}
