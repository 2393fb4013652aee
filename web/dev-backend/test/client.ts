import { afterAll, afterEach, beforeAll } from "vitest";
import { ConvexClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import WebSocket from "ws";
import { startDevBackend, type DevBackend } from "../src/server";
import { SEED_PASSWORD } from "../src/seed";

// The dev back end driven by the real client library over a real socket: one
// back end per test file, reset after every test.

export const q = (name: string) => makeFunctionReference<"query">(name);
export const m = (name: string) => makeFunctionReference<"mutation">(name);
export const a = (name: string) => makeFunctionReference<"action">(name);

/** The message a call fails with; undefined when it went through. */
export const failure = (call: Promise<unknown>): Promise<string | undefined> =>
  call.then(
    () => undefined,
    (e: unknown) => (e as Error).message,
  );

export interface TestBackend {
  readonly dev: DevBackend;
  /** A client that is closed after the test. */
  client(): ConvexClient;
  /** Signs in as a seeded person (the owner when not told). */
  signIn(c: ConvexClient, email?: string): Promise<{ token: string; refreshToken: string }>;
  /** Resolves with the first pushed result that satisfies the test. */
  nextValue<T>(c: ConvexClient, name: string, args: Record<string, unknown>, test: (v: T) => boolean): Promise<T>;
  control(path: string, body?: unknown): Promise<Response>;
}

export function useDevBackend(): TestBackend {
  let dev: DevBackend | undefined;
  const clients: ConvexClient[] = [];
  const control = (path: string, body?: unknown) =>
    fetch(`${t.dev.url}/__control/${path}`, body === undefined ? {} : { method: "POST", body: JSON.stringify(body) });

  const t: TestBackend = {
    get dev() {
      if (!dev) throw new Error("the dev back end starts in beforeAll");
      return dev;
    },
    client() {
      const c = new ConvexClient(t.dev.url, {
        webSocketConstructor: WebSocket as unknown as typeof globalThis.WebSocket,
        skipConvexDeploymentUrlCheck: true,
        unsavedChangesWarning: false,
      });
      clients.push(c);
      return c;
    },
    async signIn(c, email = "olivia@northwind.test") {
      const result = (await c.action(a("auth:signIn"), {
        provider: "password",
        params: { email, password: SEED_PASSWORD, flow: "signIn" },
      })) as { tokens: { token: string; refreshToken: string } };
      c.setAuth(async () => result.tokens.token);
      return result.tokens;
    },
    nextValue<T>(c: ConvexClient, name: string, args: Record<string, unknown>, test: (v: T) => boolean) {
      return new Promise<T>((resolve, reject) => {
        const unsubscribe = c.onUpdate(
          q(name),
          args,
          (v: T) => {
            if (test(v)) {
              unsubscribe();
              resolve(v);
            }
          },
          (e) => reject(e),
        );
      });
    },
    control,
  };

  beforeAll(async () => {
    dev = await startDevBackend();
  });
  afterEach(async () => {
    await Promise.all(clients.splice(0).map((c) => c.close()));
    await control("reset", {});
  });
  afterAll(async () => {
    await dev?.stop();
  });
  return t;
}
