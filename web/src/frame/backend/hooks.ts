import { useAction as useConvexAction, useConvex, useConvexAuth, useMutation as useConvexMutation } from "convex/react";
import { getFunctionName, type FunctionArgs, type FunctionReference, type FunctionReturnType } from "convex/server";
import { convexToJson, jsonToConvex, type Value } from "convex/values";
import { useCallback, useLayoutEffect, useMemo, useSyncExternalStore } from "react";
import { useCountWhileWaiting } from "./firstAnswers";

// The one way pages reach the back end: live queries, mutations, actions,
// one-shot queries and the sign-in state.

export const skip = "skip" as const;
export type Skip = typeof skip;

/** Fields whose value is undefined are left out, in nested records too; null stays. */
export function withoutUndefined<T>(value: T): T {
  if (Array.isArray(value)) return value.map(withoutUndefined) as T;
  if (value !== null && typeof value === "object" && Object.getPrototypeOf(value) === Object.prototype) {
    const out: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(value as Record<string, unknown>)) {
      if (v !== undefined) out[k] = withoutUndefined(v);
    }
    return out as T;
  }
  return value;
}

const noWatch = () => () => undefined;

/**
 * Undefined while loading or skipped, then every result the back end pushes; a failure throws.
 * A pushed result is drawn in the same task that brought it: the store's
 * change is one React renders at once, not in a task of its own after the
 * message (which the engine may run only a frame or more later). A query is
 * asked for as soon as the component is committed, not once the page has
 * been painted, so a new page's first answers are on their way while it is
 * laid out; the store's listener joins that subscription.
 */
export function useQuery<Q extends FunctionReference<"query">>(ref: Q, args: FunctionArgs<Q> | Skip): FunctionReturnType<Q> | undefined {
  const client = useConvex();
  const name = getFunctionName(ref);
  // The same arguments written anew on each render keep the one watch.
  const key = args === skip ? null : JSON.stringify(convexToJson(withoutUndefined(args) as Value));
  const watch = useMemo(() => (key === null ? null : client.watchQuery(ref, jsonToConvex(JSON.parse(key)) as FunctionArgs<Q>)), [client, name, key]); // eslint-disable-line react-hooks/exhaustive-deps
  const subscribe = useMemo(() => (watch === null ? noWatch : (changed: () => void) => watch.onUpdate(changed)), [watch]);
  // The client holds one value per answer, so an unchanged answer is the same value; a failed one throws.
  const current = useCallback(() => (watch === null ? undefined : (watch.localQueryResult() as FunctionReturnType<Q> | undefined)), [watch]);
  useLayoutEffect(() => (watch === null ? undefined : watch.onUpdate(() => undefined)), [watch]);
  const result = useSyncExternalStore(subscribe, current);
  useCountWhileWaiting(key !== null && result === undefined);
  return result;
}

export function useMutation<M extends FunctionReference<"mutation">>(ref: M): (args: FunctionArgs<M>) => Promise<FunctionReturnType<M>> {
  const run = useConvexMutation(ref);
  return useCallback((args: FunctionArgs<M>) => run(...([withoutUndefined(args)] as [FunctionArgs<M>])), [run]);
}

export function useAction<A extends FunctionReference<"action">>(ref: A): (args: FunctionArgs<A>) => Promise<FunctionReturnType<A>> {
  const run = useConvexAction(ref);
  return useCallback((args: FunctionArgs<A>) => run(...([withoutUndefined(args)] as [FunctionArgs<A>])), [run]);
}

/** One result of a query, for polling. */
export function useOneShotQuery(): <Q extends FunctionReference<"query">>(ref: Q, args: FunctionArgs<Q>) => Promise<FunctionReturnType<Q>> {
  const client = useConvex();
  return useCallback(
    <Q extends FunctionReference<"query">>(ref: Q, args: FunctionArgs<Q>) => client.query(ref, ...([withoutUndefined(args)] as [FunctionArgs<Q>])),
    [client],
  );
}

/** {isLoading, isAuthenticated}: pages pass the skip marker until signed in. */
export function useBackendAuth(): { isLoading: boolean; isAuthenticated: boolean } {
  const { isLoading, isAuthenticated } = useConvexAuth();
  return { isLoading, isAuthenticated };
}

export { useAuthActions } from "@convex-dev/auth/react";
