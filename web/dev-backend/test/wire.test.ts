// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import WebSocket from "ws";
import { startDevBackend, type DevBackend } from "../src/server";
import { SEED_PASSWORD } from "../src/seed";

// Wire facts the real client relies on but rarely shows: versions that chain
// and a mutation re-sent after a reconnect that runs only once.

type Msg = Record<string, unknown> & { type: string };

let dev: DevBackend;
beforeAll(async () => {
  dev = await startDevBackend();
});
afterAll(async () => {
  await dev.stop();
});

async function socket(): Promise<{ send(m: object): void; next(type: string): Promise<Msg>; all: Msg[]; close(): void }> {
  const ws = new WebSocket(`${dev.url.replace("http", "ws")}/api/1.48.0/sync`);
  const all: Msg[] = [];
  const waiting: Array<() => void> = [];
  ws.on("message", (d) => {
    all.push(JSON.parse(d.toString()) as Msg);
    waiting.splice(0).forEach((w) => w());
  });
  await new Promise((r) => ws.once("open", r));
  let seen = 0;
  return {
    all,
    send: (m) => ws.send(JSON.stringify(m)),
    async next(type) {
      for (;;) {
        const i = all.findIndex((m, k) => k >= seen && m.type === type);
        if (i !== -1) {
          seen = i + 1;
          return all[i]!;
        }
        await new Promise<void>((r) => waiting.push(r));
      }
    },
    close: () => ws.close(),
  };
}

async function token(): Promise<string> {
  const reply = await fetch(`${dev.url}/api/action`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({
      path: "auth:signIn",
      args: [{ provider: "password", params: { email: "olivia@northwind.test", password: SEED_PASSWORD, flow: "signIn" } }],
    }),
  });
  return ((await reply.json()) as { value: { tokens: { token: string } } }).value.tokens.token;
}

describe("sync wire", () => {
  it("chains versions and runs a re-sent mutation once", async () => {
    const jwt = await token();
    const sessionId = "5f0c7c1e-0000-4000-8000-000000000001";
    const a = await socket();
    a.send({ type: "Connect", sessionId, connectionCount: 0, lastCloseReason: "InitialConnect", clientTs: Date.now() });
    a.send({ type: "Authenticate", baseVersion: 0, tokenType: "User", value: jwt });
    a.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 0, udfPath: "tasks:list", args: [{}] }] });
    const t1 = await a.next("Transition");
    const t2 = await a.next("Transition");
    expect(t1.startVersion).toEqual({ querySet: 0, identity: 0, ts: "AAAAAAAAAAA=" });
    expect(t1.endVersion).toMatchObject({ querySet: 0, identity: 1 });
    expect(t2.startVersion).toEqual(t1.endVersion);
    expect(t2.endVersion).toMatchObject({ querySet: 1, identity: 1 });
    const before = (t2.modifications as Array<{ value: unknown[] }>)[0]!.value.length;

    a.send({ type: "Mutation", requestId: 0, udfPath: "tasks:create", args: [{ title: "only once" }] });
    const first = await a.next("MutationResponse");
    const t3 = await a.next("Transition");
    expect(first.success).toBe(true);
    expect(t3.startVersion).toEqual(t2.endVersion);
    expect(t3.endVersion).toMatchObject({ querySet: 1, identity: 1 });
    expect(Buffer.from(String((t3.endVersion as { ts: string }).ts), "base64").readBigUInt64LE()).toBeGreaterThanOrEqual(
      Buffer.from(String(first.ts), "base64").readBigUInt64LE(),
    );
    a.close();

    // The same session reconnects and re-sends the mutation it saw no Transition for.
    const b = await socket();
    b.send({ type: "Connect", sessionId, connectionCount: 1, lastCloseReason: "closed", clientTs: Date.now() });
    b.send({ type: "Authenticate", baseVersion: 0, tokenType: "User", value: jwt });
    b.send({
      type: "ModifyQuerySet",
      baseVersion: 0,
      newVersion: 1,
      modifications: [{ type: "Add", queryId: 0, udfPath: "tasks:list", args: [{}], journal: null }],
    });
    b.send({ type: "Mutation", requestId: 0, udfPath: "tasks:create", args: [{ title: "only once" }] });
    const again = await b.next("MutationResponse");
    expect(again).toEqual(first);
    await b.next("Transition");
    const transitions = b.all.filter((m) => m.type === "Transition");
    transitions.slice(1).forEach((t, i) => expect(t.startVersion).toEqual(transitions[i]!.endVersion));
    const calls = (await fetch(`${dev.url}/__control/calls`).then((r) => r.json())) as Array<{ path: string }>;
    expect(calls.filter((c) => c.path === "tasks:create")).toHaveLength(1);
    const lists = transitions.flatMap((t) => t.modifications as Array<{ value?: Array<{ title: string }> }>);
    const latest = lists.filter((l) => l.value).at(-1)!.value!;
    expect(latest).toHaveLength(before + 1);
    expect(latest.filter((t) => t.title === "only once")).toHaveLength(1);
    b.close();
  });

  it("confirms a changed identity with only the answers that differ", async () => {
    const a = await socket();
    a.send({ type: "Connect", sessionId: "5f0c7c1e-0000-4000-8000-000000000002", connectionCount: 0, lastCloseReason: "InitialConnect", clientTs: Date.now() });
    a.send({ type: "Authenticate", baseVersion: 0, tokenType: "User", value: await token() });
    a.send({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: [{ type: "Add", queryId: 0, udfPath: "tasks:list", args: [{}] }] });
    await a.next("Transition");
    const listed = await a.next("Transition");
    expect((listed.modifications as Array<{ value: unknown[] }>)[0]!.value.length).toBeGreaterThan(0);

    // A renewed token for the same person: the identity version grows, nothing is re-sent.
    a.send({ type: "Authenticate", baseVersion: 1, tokenType: "User", value: await token() });
    const renewed = await a.next("Transition");
    expect(renewed.endVersion).toMatchObject({ querySet: 1, identity: 2 });
    expect(renewed.modifications).toEqual([]);

    // Signing out changes what the list shows, so it goes out again.
    a.send({ type: "Authenticate", baseVersion: 2, tokenType: "None" });
    const out = await a.next("Transition");
    expect(out.endVersion).toMatchObject({ querySet: 1, identity: 3 });
    expect(out.modifications).toEqual([expect.objectContaining({ type: "QueryUpdated", queryId: 0, value: [] })]);
    a.close();
  });
});
