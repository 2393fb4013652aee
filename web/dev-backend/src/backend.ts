import { randomBytes } from "node:crypto";
import { Tokens, type Identity } from "./auth";
import { findFunction, modules, notFoundText } from "./functions";
import type { Ctx, Kind } from "./functions/registry";
import { seed } from "./seed";
import { Store } from "./store";
import { canonicalPath, failureFields } from "./wire";

export type Outcome = { ok: true; value: unknown } | { ok: false; message: string; errorData?: unknown };

export interface RecordedCall {
  kind: Kind;
  path: string;
  args: Record<string, unknown>;
  userId: string | null;
  at: number;
}

export interface PlannedFailure {
  message: string;
  /** Present: an application error carrying this value as its data. */
  data?: unknown;
  /** Every call fails, not only the next, until `clearFailure`. */
  untilCleared?: boolean;
}

/** A call held back by a test until it is released. */
interface Gate {
  promise: Promise<void>;
  open(): void;
}

function gate(): Gate {
  let open = () => {};
  const promise = new Promise<void>((resolve) => {
    open = resolve;
  });
  return { promise, open };
}

/** Something that wants to hear after every write (the sync connections). */
export type WriteListener = () => void;

// The back end's state and its one way of running a function: the tables,
// sign-in, the record of calls and the failures planned by tests.
export class Backend {
  readonly db = new Store();
  readonly tokens = new Tokens(this.db);
  readonly calls: RecordedCall[] = [];
  private failNext = new Map<string, PlannedFailure>();
  private answerNextOf = new Map<string, unknown>();
  private holdNextOf = new Map<string, Gate>();
  private held = new Map<string, Gate[]>();
  private uploadTokens = new Set<string>();
  readonly files = new Map<string, { type: string; body: Buffer }>();
  private listeners = new Set<WriteListener>();
  baseUrl = "";

  constructor() {
    seed(this.db, modules);
  }

  reset(): void {
    this.db.clear();
    this.tokens.reset();
    this.calls.length = 0;
    this.failNext.clear();
    this.answerNextOf.clear();
    this.holdNextOf.clear();
    for (const path of [...this.held.keys()]) this.release(path);
    this.uploadTokens.clear();
    this.files.clear();
    seed(this.db, modules);
    this.notifyWrites();
  }

  planFailure(path: string, failure: PlannedFailure): void {
    this.failNext.set(canonicalPath(path), failure);
  }

  /** Drops a planned failure of `path`, taken or not. */
  clearFailure(path: string): void {
    this.failNext.delete(canonicalPath(path));
  }

  /** The next call of `path` answers `value` instead of running the function. */
  planAnswer(path: string, value: unknown): void {
    this.answerNextOf.set(canonicalPath(path), value);
  }

  /** The next mutation or action of `path` waits until `release(path)`. */
  planHold(path: string): void {
    this.holdNextOf.set(canonicalPath(path), gate());
  }

  /** Lets the held calls of `path` go on; answers how many were waiting. A planned hold not yet taken is dropped. */
  release(path: string): number {
    const p = canonicalPath(path);
    const waiting = this.held.get(p) ?? [];
    this.held.delete(p);
    this.holdNextOf.delete(p);
    for (const g of waiting) g.open();
    return waiting.length;
  }

  onWrite(listener: WriteListener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  notifyWrites(): void {
    for (const l of [...this.listeners]) l();
  }

  /** Runs a function; mutations and actions then let every subscriber re-read. */
  async run(kind: Kind, udfPath: string, args: Record<string, unknown>, identity: Identity | null): Promise<Outcome> {
    const path = canonicalPath(udfPath);
    if (kind !== "query") this.calls.push({ kind, path, args, userId: identity?.userId ?? null, at: Date.now() });
    const outcome = await this.execute(kind, path, args, identity);
    if (kind !== "query") this.notifyWrites();
    return outcome;
  }

  /** Queries run again on every write; they are recorded once, when subscribed. */
  recordQuery(udfPath: string, args: Record<string, unknown>, identity: Identity | null): void {
    this.calls.push({ kind: "query", path: canonicalPath(udfPath), args, userId: identity?.userId ?? null, at: Date.now() });
  }

  runQuerySync(udfPath: string, args: Record<string, unknown>, identity: Identity | null): Outcome {
    const path = canonicalPath(udfPath);
    const planned = this.takePlanned(path);
    if (planned) return planned;
    const fn = findFunction(path);
    if (!fn || fn.kind !== "query") return { ok: false, message: notFoundText(path) };
    try {
      const value = fn.run(this.ctx(identity), args ?? {});
      if (value instanceof Promise) return { ok: false, message: "Uncaught Error: queries must not wait" };
      return { ok: true, value: value ?? null };
    } catch (e) {
      return { ok: false, ...failureFields(e) };
    }
  }

  takeUploadToken(token: string): boolean {
    return this.uploadTokens.delete(token);
  }

  private async execute(kind: Kind, path: string, args: Record<string, unknown>, identity: Identity | null): Promise<Outcome> {
    if (kind === "query") return this.runQuerySync(path, args, identity);
    const hold = this.holdNextOf.get(path);
    if (hold) {
      this.holdNextOf.delete(path);
      this.held.set(path, [...(this.held.get(path) ?? []), hold]);
      await hold.promise;
    }
    const planned = this.takePlanned(path);
    if (planned) return planned;
    const fn = findFunction(path);
    if (!fn || fn.kind !== kind) return { ok: false, message: notFoundText(path) };
    try {
      const value = await fn.run(this.ctx(identity), args ?? {});
      return { ok: true, value: value ?? null };
    } catch (e) {
      return { ok: false, ...failureFields(e) };
    }
  }

  private takePlanned(path: string): Outcome | undefined {
    if (this.answerNextOf.has(path)) {
      const value = this.answerNextOf.get(path);
      this.answerNextOf.delete(path);
      return { ok: true, value: value ?? null };
    }
    const planned = this.failNext.get(path);
    if (!planned) return undefined;
    if (!planned.untilCleared) this.failNext.delete(path);
    return "data" in planned ? { ok: false, message: planned.message, errorData: planned.data ?? null } : { ok: false, message: planned.message };
  }

  private ctx(identity: Identity | null): Ctx {
    return {
      db: this.db,
      identity,
      tokens: this.tokens,
      baseUrl: this.baseUrl,
      uploadUrl: () => {
        const token = randomBytes(16).toString("hex");
        this.uploadTokens.add(token);
        return `${this.baseUrl}/api/storage/upload?token=${token}`;
      },
      written: () => this.notifyWrites(),
    };
  }
}
