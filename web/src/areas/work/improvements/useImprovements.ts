import { useReducer } from "react";
import { api, type Id, useMutation, useQuery, runCall } from "../../../frame/backend";
import { cardsReducer, initialCards, rejectArgs } from "./model";

// The pending proposals and the page's card state; a decision's failure is
// reported in a toast and leaves the card (and a reject's reason) in place.
export function useImprovements() {
  const proposals = useQuery(api.agentProposals.listPending, {});
  const acceptCall = useMutation(api.agentProposals.accept);
  const rejectCall = useMutation(api.agentProposals.reject);
  const [state, dispatch] = useReducer(cardsReducer, initialCards);

  const decide = async (id: Id, call: () => Promise<unknown>, reject: boolean, fallback: string) => {
    dispatch({ type: "send", id });
    const { ok } = await runCall(call, { fallback });
    dispatch({ type: "settled", id, closeForm: reject && ok });
  };

  return {
    proposals,
    state,
    dispatch,
    accept: (id: Id) => decide(id, () => acceptCall({ id }), false, "Could not accept the proposal"),
    reject: (id: Id) => decide(id, () => rejectCall(rejectArgs(id, state.reason)), true, "Could not reject the proposal"),
  };
}
