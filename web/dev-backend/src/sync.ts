import type { WebSocket } from "ws";
import type { Identity } from "./auth";
import type { Backend, Outcome } from "./backend";
import { encodeTs, noLogLines, type Version } from "./wire";

const PING_EVERY_MS = 15_000;

type ClientMessage = { type: string; [key: string]: unknown };

interface Subscription {
  udfPath: string;
  args: Record<string, unknown>;
  /** The last answer sent, as JSON, to send only what changed. */
  last?: string;
}

/** Replies kept per (session, request) so a mutation re-sent after a reconnect runs once. */
export type ReplyCache = Map<string, Record<string, unknown>>;

// One WebSocket of the sync protocol. Version state is per socket: each
// new socket starts from {0, 0, 0}, and every Transition starts exactly
// where the previous one ended.
export class SyncConnection {
  private version: Version = { querySet: 0, identity: 0, ts: encodeTs(0n) };
  private queries = new Map<number, Subscription>();
  private identity: Identity | null = null;
  private sessionId = "";
  private queue: Promise<void> = Promise.resolve();
  private ping: ReturnType<typeof setInterval>;
  private unlisten: () => void;

  constructor(
    private ws: WebSocket,
    private backend: Backend,
    private replies: ReplyCache,
  ) {
    this.ping = setInterval(() => this.send({ type: "Ping" }), PING_EVERY_MS);
    this.unlisten = backend.onWrite(() => this.refresh(false));
    ws.on("message", (data) => {
      let msg: ClientMessage;
      try {
        msg = JSON.parse(data.toString()) as ClientMessage;
      } catch {
        return;
      }
      // Messages are handled strictly in order, also when an action waits.
      this.queue = this.queue
        .then(() => this.handle(msg))
        .catch((e) => {
          this.send({ type: "FatalError", error: String(e) });
          ws.close();
        });
    });
    ws.on("close", () => this.dispose());
  }

  dispose(): void {
    clearInterval(this.ping);
    this.unlisten();
  }

  private send(msg: Record<string, unknown>): void {
    if (this.ws.readyState === this.ws.OPEN) this.ws.send(JSON.stringify(msg));
  }

  private async handle(msg: ClientMessage): Promise<void> {
    switch (msg.type) {
      case "Connect":
        this.sessionId = String(msg.sessionId ?? "");
        return;
      case "Authenticate":
        return this.authenticate(msg);
      case "ModifyQuerySet":
        return this.modifyQuerySet(msg);
      case "Mutation":
        return this.request("mutation", msg);
      case "Action":
        return this.request("action", msg);
      default:
        return; // "Event" and anything newer carry nothing we need
    }
  }

  private authenticate(msg: ClientMessage): void {
    const baseVersion = Number(msg.baseVersion ?? 0);
    if (msg.tokenType === "User") {
      const identity = this.backend.tokens.verify(String(msg.value ?? ""));
      if (!identity) {
        this.send({ type: "AuthError", error: "Could not verify the token: unknown or expired", baseVersion, authUpdateAttempted: true });
        return;
      }
      this.identity = identity;
    } else {
      this.identity = null;
    }
    // Confirmation is a Transition whose identity version grows. Every
    // subscribed query runs again as the new identity sees it, and, as the
    // service does, only answers that differ from the last one sent go out:
    // a renewed token for the same person changes nothing on the page.
    this.transition(this.runAll(), { identity: baseVersion + 1 });
  }

  private modifyQuerySet(msg: ClientMessage): void {
    const mods: Record<string, unknown>[] = [];
    for (const m of (msg.modifications ?? []) as Array<Record<string, unknown>>) {
      const queryId = Number(m.queryId);
      if (m.type === "Add") {
        const args = ((m.args as unknown[]) ?? [])[0] as Record<string, unknown> | undefined;
        const sub: Subscription = { udfPath: String(m.udfPath), args: args ?? {} };
        this.queries.set(queryId, sub);
        this.backend.recordQuery(sub.udfPath, sub.args, this.identity);
        mods.push(this.answer(queryId, sub));
      } else if (m.type === "Remove") {
        this.queries.delete(queryId);
        mods.push({ type: "QueryRemoved", queryId });
      }
    }
    this.transition(mods, { querySet: Number(msg.newVersion) });
  }

  private async request(kind: "mutation" | "action", msg: ClientMessage): Promise<void> {
    const requestId = Number(msg.requestId);
    const key = `${this.sessionId}:${requestId}`;
    const earlier = kind === "mutation" ? this.replies.get(key) : undefined;
    if (earlier) {
      this.send(earlier);
      this.refresh(true);
      return;
    }
    const args = (((msg.args as unknown[]) ?? [])[0] ?? {}) as Record<string, unknown>;
    // The write listener re-reads every socket's queries, this one's too;
    // hold this socket's Transition until a mutation's reply has gone out.
    // An action's own writes reach its caller while it still runs.
    this.holdRefresh = kind === "mutation";
    let outcome: Outcome;
    try {
      outcome = await this.backend.run(kind, String(msg.udfPath), args, this.identity);
    } finally {
      this.holdRefresh = false;
    }
    const reply = this.reply(kind, requestId, outcome);
    if (kind === "mutation" && outcome.ok) this.replies.set(key, reply);
    this.send(reply);
    // A successful mutation resolves only on a later Transition at or past its ts.
    this.refresh(kind === "mutation" && outcome.ok);
  }

  private holdRefresh = false;

  private reply(kind: "mutation" | "action", requestId: number, outcome: Outcome): Record<string, unknown> {
    const type = kind === "mutation" ? "MutationResponse" : "ActionResponse";
    if (outcome.ok) {
      const reply: Record<string, unknown> = { type, requestId, success: true, result: outcome.value, logLines: noLogLines };
      if (kind === "mutation") reply.ts = encodeTs(this.backend.db.ts);
      return reply;
    }
    const reply: Record<string, unknown> = { type, requestId, success: false, result: outcome.message, logLines: noLogLines };
    if ("errorData" in outcome) reply.errorData = outcome.errorData ?? null;
    return reply;
  }

  /** Re-reads the subscribed queries and sends what changed (always a Transition when forced). */
  refresh(force: boolean): void {
    if (this.holdRefresh) return;
    const mods = this.runAll();
    if (mods.length > 0 || force) this.transition(mods, {});
  }

  /** Runs every subscribed query again; answers the modifications of those whose answer changed. */
  private runAll(): Record<string, unknown>[] {
    const mods: Record<string, unknown>[] = [];
    for (const [queryId, sub] of this.queries) {
      const before = sub.last;
      const mod = this.answer(queryId, sub);
      if (sub.last !== before) mods.push(mod);
    }
    return mods;
  }

  private answer(queryId: number, sub: Subscription): Record<string, unknown> {
    const outcome = this.backend.runQuerySync(sub.udfPath, sub.args, this.identity);
    sub.last = JSON.stringify(outcome);
    if (outcome.ok) return { type: "QueryUpdated", queryId, value: outcome.value, logLines: noLogLines, journal: null };
    const failed: Record<string, unknown> = {
      type: "QueryFailed",
      queryId,
      errorMessage: outcome.message,
      logLines: noLogLines,
      journal: null,
    };
    if ("errorData" in outcome) failed.errorData = outcome.errorData ?? null;
    return failed;
  }

  private transition(modifications: Record<string, unknown>[], end: Partial<Omit<Version, "ts">>): void {
    const startVersion = { ...this.version };
    const endVersion: Version = {
      querySet: end.querySet ?? startVersion.querySet,
      identity: end.identity ?? startVersion.identity,
      ts: encodeTs(this.backend.db.ts),
    };
    this.version = endVersion;
    this.send({ type: "Transition", startVersion, endVersion, modifications });
  }
}
