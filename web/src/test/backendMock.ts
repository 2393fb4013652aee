// A stand-in for the back-end hooks (frame/backend/hooks) in component tests:
// answers come from a table keyed by wire name ("tasks:list"), a name without
// an answer is loading, and every mutation, action and one-shot query is
// recorded with its arguments.
//
//   vi.mock("../backend/hooks", async () => (await import("../../test/backendMock")).backendHooks);
//   import { backend } from "../../test/backendMock";
//
//   beforeEach(() => backend.reset());
//   backend.answer("tasks:list", [{ _id: "t1" }]);          // a live answer (or (args) => answer)
//   backend.fail("users:me", new Error("Boom"));            // the query throws, as the real hook does
//   backend.reply("tasks:create", { _id: "t2" });           // what a mutation or action resolves to
//   backend.reject("tasks:remove", "Not allowed");          // ... or rejects with
//   backend.failNext("tasks:create", "Quota reached");      // the next call fails as the service reports it
//   expect(backend.callsOf("tasks:create")).toEqual([{ title: "x" }]);
//
// Changing an answer after render redraws the subscribed components, as a
// push from the back end does; wrap it in act().
import { getFunctionName, type FunctionReference } from "convex/server";
import { useCallback, useSyncExternalStore } from "react";
import { vi } from "vitest";
import type * as RealHooks from "../frame/backend/hooks";

const { withoutUndefined, skip } = await vi.importActual<typeof RealHooks>("../frame/backend/hooks");

type Answer = unknown | ((args: Record<string, unknown>) => unknown);

export interface RecordedCall {
  kind: "mutation" | "action" | "query";
  name: string;
  args: unknown;
}

const answers = new Map<string, Answer>();
const failures = new Map<string, Error>();
const replies = new Map<string, Answer>();
const rejections = new Map<string, Error>();
const planned = new Map<string, string>();
const listeners = new Set<() => void>();
let version = 0;

function changed(): void {
  version += 1;
  for (const listener of listeners) listener();
}

function asError(error: Error | string): Error {
  return typeof error === "string" ? new Error(error) : error;
}

function resolve(answer: Answer, args: unknown): unknown {
  return typeof answer === "function" ? (answer as (a: unknown) => unknown)(args) : answer;
}

const kindLetter = { mutation: "M", action: "A", query: "Q" } as const;

function nameOf(ref: unknown): string {
  return getFunctionName(ref as FunctionReference<"query" | "mutation" | "action">);
}

export const backend = {
  /** Live queries as they subscribed: name and the arguments (or "skip"), in render order. */
  subscriptions: [] as Array<{ name: string; args: unknown }>,
  /** Mutations, actions and one-shot queries, in call order, with the arguments as sent. */
  calls: [] as RecordedCall[],
  auth: { isLoading: false, isAuthenticated: true },
  authActions: { signIn: vi.fn(async () => ({ signingIn: true })), signOut: vi.fn(async () => {}) },

  answer(name: string, value: Answer): void {
    failures.delete(name);
    answers.set(name, value);
    changed();
  },
  /** Back to loading. */
  loading(name: string): void {
    answers.delete(name);
    failures.delete(name);
    changed();
  },
  fail(name: string, error: Error | string): void {
    failures.set(name, asError(error));
    changed();
  },
  reply(name: string, value: Answer): void {
    rejections.delete(name);
    replies.set(name, value);
  },
  reject(name: string, error: Error | string): void {
    rejections.set(name, asError(error));
  },
  /**
   * The next mutation or action of `name` fails with `text` as the client
   * library reports a service failure: wrapped in the call's name and the
   * client's trailer ("[CONVEX M(tasks:create)] Quota reached\n  Called by client").
   */
  failNext(name: string, text: string): void {
    planned.set(name, text);
  },
  callsOf(name: string): unknown[] {
    return backend.calls.filter((c) => c.name === name).map((c) => c.args);
  },
  reset(): void {
    answers.clear();
    failures.clear();
    replies.clear();
    rejections.clear();
    planned.clear();
    backend.subscriptions.length = 0;
    backend.calls.length = 0;
    backend.auth.isLoading = false;
    backend.auth.isAuthenticated = true;
    backend.authActions.signIn.mockClear();
    backend.authActions.signOut.mockClear();
    changed();
  },
};

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function queryAnswer(name: string, args: unknown): unknown {
  const failure = failures.get(name);
  if (failure) throw failure;
  return answers.has(name) ? resolve(answers.get(name), args) : undefined;
}

async function run(kind: RecordedCall["kind"], name: string, args: unknown): Promise<unknown> {
  const sent = withoutUndefined(args);
  backend.calls.push({ kind, name, args: sent });
  const plannedText = planned.get(name);
  if (plannedText !== undefined) {
    planned.delete(name);
    throw new Error(`[CONVEX ${kindLetter[kind]}(${name})] ${plannedText}\n  Called by client`);
  }
  const rejection = kind === "query" ? failures.get(name) : rejections.get(name);
  if (rejection) throw rejection;
  const table = kind === "query" ? answers : replies;
  return table.has(name) ? resolve(table.get(name), sent) : null;
}

function useRunner(kind: "mutation" | "action", ref: unknown) {
  const name = nameOf(ref);
  return useCallback((args: unknown) => run(kind, name, args), [kind, name]);
}

/** The module that replaces frame/backend/hooks; typed as the real one, so a new hook shows up here. */
export const backendHooks: typeof RealHooks = {
  skip,
  withoutUndefined,
  useQuery: ((ref: unknown, args: unknown) => {
    useSyncExternalStore(subscribe, () => version);
    const name = nameOf(ref);
    const sent = args === skip ? skip : withoutUndefined(args);
    backend.subscriptions.push({ name, args: sent });
    return sent === skip ? undefined : queryAnswer(name, sent);
  }) as typeof RealHooks.useQuery,
  useMutation: ((ref: unknown) => useRunner("mutation", ref)) as typeof RealHooks.useMutation,
  useAction: ((ref: unknown) => useRunner("action", ref)) as typeof RealHooks.useAction,
  useOneShotQuery: (() => useCallback((ref: unknown, args: unknown) => run("query", nameOf(ref), args), [])) as typeof RealHooks.useOneShotQuery,
  useBackendAuth: () => ({ ...backend.auth }),
  useAuthActions: (() => backend.authActions) as unknown as typeof RealHooks.useAuthActions,
};
