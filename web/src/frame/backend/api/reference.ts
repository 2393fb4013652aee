import { makeFunctionReference } from "convex/server";
import type { DefaultFunctionArgs, FunctionReference } from "convex/server";

// How a back-end function is named in this program: its wire name
// ("module:function", nested modules joined by "/", "actions/agentChat:respond")
// with the argument and result types the pages rely on. The back end's source
// is not part of this program, so each module file declares them.

export type Kind = "query" | "mutation" | "action";

export type Query<Args extends DefaultFunctionArgs, Result> = FunctionReference<"query", "public", Args, Result>;
export type Mutation<Args extends DefaultFunctionArgs, Result> = FunctionReference<"mutation", "public", Args, Result>;
export type Action<Args extends DefaultFunctionArgs, Result> = FunctionReference<"action", "public", Args, Result>;

/** Arguments of a function that takes none. */
export type NoArgs = Record<string, never>;

// The kind is a type-level fact of a reference; kept here too so that a check
// can compare every reference with the function that answers it.
const kinds = new WeakMap<object, Kind>();

function reference<K extends Kind, Args extends DefaultFunctionArgs, Result>(kind: K, name: string) {
  const ref = makeFunctionReference<K, Args, Result>(name);
  kinds.set(ref, kind);
  return ref;
}

export const query = <Args extends DefaultFunctionArgs, Result>(name: string): Query<Args, Result> => reference<"query", Args, Result>("query", name);
export const mutation = <Args extends DefaultFunctionArgs, Result>(name: string): Mutation<Args, Result> =>
  reference<"mutation", Args, Result>("mutation", name);
export const action = <Args extends DefaultFunctionArgs, Result>(name: string): Action<Args, Result> => reference<"action", Args, Result>("action", name);

/** The kind a reference was declared with; undefined for one made elsewhere. */
export function referenceKind(ref: object): Kind | undefined {
  return kinds.get(ref);
}
