import { useAction as useConvexAction, useConvex, useConvexAuth, useMutation as useConvexMutation, useQuery as useConvexQuery } from "convex/react";
import type { FunctionArgs, FunctionReference, FunctionReturnType } from "convex/server";
import { useCallback } from "react";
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

/** Undefined while loading or skipped, then every result the back end pushes; a failure throws. */
export function useQuery<Q extends FunctionReference<"query">>(ref: Q, args: FunctionArgs<Q> | Skip): FunctionReturnType<Q> | undefined {
  const sent = args === skip ? skip : withoutUndefined(args);
  // The library's variadic signature cannot express a union argument.
  const result = useConvexQuery(ref, ...([sent] as [FunctionArgs<Q>]));
  useCountWhileWaiting(sent !== skip && result === undefined);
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
