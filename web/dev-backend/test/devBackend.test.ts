// @vitest-environment node
import { afterEach, describe, expect, it, vi } from "vitest";
import { ConvexHttpClient } from "convex/browser";
import { ConvexError } from "convex/values";
import WebSocket from "ws";
import { REFRESH_REUSE_WINDOW_MS } from "../src/auth";
import { decodeTs, encodeTs } from "../src/wire";
import { a, m, useDevBackend } from "./client";

// The dev back end driven by the real client library over a real socket.

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;

describe("timestamps", () => {
  it.each([
    [0n, "AAAAAAAAAAA="],
    [1n, "AQAAAAAAAAA="],
    [1_765_000_000_000_000_000n, encodeTs(1_765_000_000_000_000_000n)],
  ])("%s ↔ %s", (ts, text) => {
    expect(encodeTs(ts)).toBe(text);
    expect(decodeTs(text)).toBe(ts);
  });
});

describe("sync protocol with the real client", () => {
  it("signs in, re-runs queries under the new identity, and reflects a mutation to every subscriber", async () => {
    const c = client();
    const other = client();
    expect(await nextValue(c, "users:me", {}, () => true)).toBeNull();
    const beforeAuth = await nextValue<unknown[]>(c, "tasks:list", {}, () => true);
    expect(beforeAuth).toEqual([]);

    await signIn(c);
    await signIn(other, "mia@northwind.test");
    const me = await nextValue<{ name: string; role: string; organization: { name: string } } | null>(c, "users:me", {}, (v) => v !== null);
    expect(me).toMatchObject({ name: "Olivia Owner", role: "owner", organization: { name: "Northwind Labs" } });
    expect(me).not.toHaveProperty("passwordHash");

    const tasks = await nextValue<Array<{ status: string }>>(other, "tasks:list", {}, (v) => v.length > 0);
    const statuses = new Set(tasks.map((t) => t.status));
    for (const s of ["backlog", "todo", "in_progress", "review", "done", "failed", "cancelled"]) expect(statuses).toContain(s);

    const seenByOther = nextValue<Array<{ title: string }>>(other, "tasks:list", {}, (v) => v.some((t) => t.title === "first"));
    const id = await c.mutation(m("tasks:create"), { title: "first" });
    expect(typeof id).toBe("string");
    expect((await seenByOther)[0]!.title).toBe("first");
    const calls = (await (await control("calls")).json()) as Array<{ kind: string; path: string; args: unknown }>;
    expect(calls).toContainEqual(expect.objectContaining({ kind: "mutation", path: "tasks:create", args: { title: "first" } }));
  });

  it("reports failures the way the pages see them", async () => {
    const c = client();
    await signIn(c);

    await control("fail-next", { path: "tasks:create", message: "Uncaught Error: boom" });
    const plain = await c.mutation(m("tasks:create"), { title: "x" }).catch((e: unknown) => e);
    expect(plain).toBeInstanceOf(Error);
    expect(plain).not.toBeInstanceOf(ConvexError);
    expect((plain as Error).message).toMatch(/^\[CONVEX M\(tasks:create\)\] .*Uncaught Error: boom[\s\S]*Called by client$/);

    await control("fail-next", { path: "tasks:create", message: "quota", data: { code: "QUOTA" } });
    const app = await c.mutation(m("tasks:create"), { title: "x" }).catch((e: unknown) => e);
    expect(app).toBeInstanceOf(ConvexError);
    expect((app as ConvexError<{ code: string }>).data).toEqual({ code: "QUOTA" });

    const wrong = await c
      .action(a("auth:signIn"), { provider: "password", params: { email: "olivia@northwind.test", password: "nope-Nope1!", flow: "signIn" } })
      .catch((e: unknown) => e);
    expect((wrong as Error).message).toContain("InvalidSecret");

    const missing = await nextValue(c, "nosuch:fn", {}, () => true).catch((e: unknown) => e);
    expect(String((missing as Error).message)).toContain("Could not find public function for 'nosuch:fn'");

    // The mutation after the planned ones runs normally.
    await expect(c.mutation(m("tasks:create"), { title: "ok" })).resolves.toEqual(expect.any(String));

    // A failure planned until cleared holds for every call, then goes.
    await control("fail-next", { path: "tasks:create", message: "Uncaught Error: down", untilCleared: true });
    for (const title of ["a", "b"]) {
      const e = await c.mutation(m("tasks:create"), { title }).catch((err: unknown) => err);
      expect((e as Error).message).toContain("Uncaught Error: down");
    }
    await control("clear-failure", { path: "tasks:create" });
    await expect(c.mutation(m("tasks:create"), { title: "after" })).resolves.toEqual(expect.any(String));
  });

  it("keeps working across a restart: queries come back and a pending mutation runs once", async () => {
    const c = client();
    await signIn(c);
    await nextValue<unknown[]>(c, "tasks:list", {}, (v) => v.length > 0);
    await t.dev.stop();
    const pending = c.mutation(m("tasks:create"), { title: "while away" });
    await t.dev.start();
    await pending;
    const tasks = await nextValue<Array<{ title: string }>>(c, "tasks:list", {}, (v) => v.some((t) => t.title === "while away"));
    expect(tasks.filter((t) => t.title === "while away")).toHaveLength(1);
  }, 20_000);
});

describe("HTTP routes", () => {
  const post = (path: string, body: unknown, headers: Record<string, string> = {}) =>
    fetch(`${t.dev.url}${path}`, { method: "POST", headers: { "Content-Type": "application/json", ...headers }, body: JSON.stringify(body) });

  it("answers a token refresh in the add-on's wire form", async () => {
    const c = client();
    const { refreshToken } = await signIn(c);
    const first = await post("/api/action", { path: "auth:signIn", format: "convex_encoded_json", args: [{ refreshToken }] });
    expect(first.status).toBe(200);
    const body = (await first.json()) as { status: string; value: { tokens: { token: string; refreshToken: string } } };
    expect(body.status).toBe("success");
    expect(body.value.tokens.token.split(".")).toHaveLength(3);
    const claims = JSON.parse(Buffer.from(body.value.tokens.token.split(".")[1]!, "base64url").toString()) as Record<string, unknown>;
    expect(claims).toMatchObject({ aud: "convex", iat: expect.any(Number), exp: expect.any(Number), jti: expect.any(String) });
  });

  describe("a used refresh token", () => {
    // The sign-in add-on renews through the library's HTTP client, without auth.
    type Pair = { token: string; refreshToken: string };
    const renew = async (refreshToken: string) =>
      (
        (await new ConvexHttpClient(t.dev.url, { skipConvexDeploymentUrlCheck: true }).action(a("auth:signIn"), { refreshToken })) as {
          tokens: Pair | null;
        }
      ).tokens;
    afterEach(() => {
      vi.useRealTimers();
    });

    it("answers the same new pair within the reuse window, is refused after it, and the pair stays good", async () => {
      const { refreshToken } = await signIn(client());
      // The first use happens between these two readings of the clock.
      const before = Date.now();
      const first = await renew(refreshToken);
      const after = Date.now();
      expect(first?.refreshToken).not.toBe(refreshToken);
      expect(await renew(refreshToken)).toEqual(first);
      vi.useFakeTimers({ toFake: ["Date"], now: before + REFRESH_REUSE_WINDOW_MS });
      expect(await renew(refreshToken)).toEqual(first);
      vi.setSystemTime(after + REFRESH_REUSE_WINDOW_MS + 1);
      expect(await renew(refreshToken)).toBeNull();
      // The pair handed out is a live session: its token is accepted and its refresh token renews.
      const c = client();
      c.setAuth(async () => first!.token);
      expect(await nextValue<{ name: string } | null>(c, "users:me", {}, (v) => v !== null)).toMatchObject({ name: "Olivia Owner" });
      const next = await renew(first!.refreshToken);
      expect(next?.refreshToken).toEqual(expect.any(String));
      expect(next?.token).not.toBe(first!.token);
    });

    it("is refused within the window once its session has signed out", async () => {
      const c = client();
      const { refreshToken } = await signIn(c);
      expect(await renew(refreshToken)).not.toBeNull();
      await c.action(a("auth:signOut"), {});
      expect(await renew(refreshToken)).toBeNull();
    });
  });

  it("answers a failed HTTP action with status 560", async () => {
    const reply = await post("/api/action", {
      path: "auth:signIn",
      args: [{ provider: "password", params: { email: "x@y.z", password: "p", flow: "signIn" } }],
    });
    expect(reply.status).toBe(560);
    expect(await reply.json()).toMatchObject({ status: "error", errorMessage: "Uncaught Error: InvalidAccountId" });
  });

  it("signs in with an e-mail code read through the control route", async () => {
    const c = client();
    const email = "newcomer@northwind.test";
    expect(await c.action(a("auth:signIn"), { provider: "email-code", params: { email } })).toEqual({ started: true });
    const { code } = (await (await control(`email-code?email=${encodeURIComponent(email)}`)).json()) as { code: string };
    expect(code).toMatch(/^\d{6}$/);
    const wrong = await c
      .action(a("auth:signIn"), { provider: "email-code", params: { email, code: code === "000000" ? "111111" : "000000" } })
      .catch((e: unknown) => e);
    expect((wrong as Error).message).toContain("Invalid verification code");
    const ok = (await c.action(a("auth:signIn"), { provider: "email-code", params: { email, code } })) as { tokens: { token: string } };
    c.setAuth(async () => ok.tokens.token);
    expect(await nextValue<{ email: string } | null>(c, "users:me", {}, (v) => v !== null)).toMatchObject({ email });
    const reused = await c.action(a("auth:signIn"), { provider: "email-code", params: { email, code } }).catch((e: unknown) => e);
    expect(reused).toBeInstanceOf(Error);
  });

  it("uploads a file through a one-time URL", async () => {
    const c = client();
    await signIn(c);
    const uploadUrl = (await c.mutation(m("settings:generateUploadUrl"), {})) as string;
    const put = await fetch(uploadUrl, { method: "POST", headers: { "Content-Type": "image/png" }, body: Buffer.from("png-bytes") });
    const { storageId } = (await put.json()) as { storageId: string };
    const back = await fetch(`${t.dev.url}/api/storage/${storageId}`);
    expect(back.headers.get("content-type")).toBe("image/png");
    expect(await back.text()).toBe("png-bytes");
    expect((await fetch(uploadUrl, { method: "POST", body: "again" })).status).toBe(403);
  });

  it("answers the preflight for loopback pages and refuses other origins", async () => {
    const pre = await fetch(`${t.dev.url}/api/action`, {
      method: "OPTIONS",
      headers: { Origin: "http://localhost:5173", "Access-Control-Request-Headers": "content-type, convex-client" },
    });
    expect(pre.status).toBe(204);
    expect(pre.headers.get("access-control-allow-origin")).toBe("http://localhost:5173");
    expect(pre.headers.get("access-control-allow-headers")).toContain("Convex-Client");
    const evil = await fetch(`${t.dev.url}/api/action`, { method: "OPTIONS", headers: { Origin: "https://evil.example" } });
    expect(evil.status).toBe(403);
    const ws = new WebSocket(`${t.dev.url.replace("http", "ws")}/api/1.48.0/sync`, { headers: { Origin: "https://evil.example" } });
    const refused = await new Promise((resolve) => {
      ws.on("unexpected-response", (_req, res) => resolve(res.statusCode));
      ws.on("open", () => resolve("open"));
    });
    expect(refused).toBe(403);
    expect((await fetch(`${t.dev.url}/__control/calls`, { headers: { Origin: "http://localhost:5173" } })).status).toBe(403);
  });
});
