import { randomBytes } from "node:crypto";

export type Doc = { _id: string; _creationTime: number; [field: string]: unknown };

// In-memory tables. Every write moves the store's timestamp on, which the
// sync layer uses to know that subscribed queries must be run again.
export class Store {
  private tables = new Map<string, Map<string, Doc>>();
  /** Every id handed out, with its table, so that an id can be checked after a delete too. */
  private issued = new Map<string, string>();
  private clock = 0n;
  private lastWall = 0n;

  /** Wall-clock nanoseconds, strictly increasing across writes. */
  get ts(): bigint {
    return this.clock;
  }

  private tick(): void {
    const wall = BigInt(Date.now()) * 1_000_000n;
    this.lastWall = wall > this.lastWall ? wall : this.lastWall + 1n;
    this.clock = this.lastWall;
  }

  table(name: string): Map<string, Doc> {
    let t = this.tables.get(name);
    if (!t) {
      t = new Map();
      this.tables.set(name, t);
    }
    return t;
  }

  insert(table: string, fields: Record<string, unknown>): string {
    const _id = `${table.slice(0, 2)}${randomBytes(10).toString("hex")}`;
    this.table(table).set(_id, { ...withoutUndefined(fields), _id, _creationTime: Date.now() });
    this.issued.set(_id, table);
    this.tick();
    return _id;
  }

  /** The table an id was issued for, or undefined for an id this store never made. */
  tableOf(id: string): string | undefined {
    return this.issued.get(id);
  }

  get(table: string, id: string): Doc | null {
    return this.table(table).get(id) ?? null;
  }

  /** Fields given as undefined are left unchanged. */
  patch(table: string, id: string, fields: Record<string, unknown>): Doc {
    const doc = this.get(table, id);
    if (!doc) throw new Error(`Document ${id} not found in ${table}`);
    const next = { ...doc, ...withoutUndefined(fields), _id: doc._id, _creationTime: doc._creationTime };
    this.table(table).set(id, next);
    this.tick();
    return next;
  }

  delete(table: string, id: string): void {
    if (this.table(table).delete(id)) this.tick();
  }

  all(table: string): Doc[] {
    return [...this.table(table).values()];
  }

  find(table: string, pred: (d: Doc) => boolean): Doc | null {
    for (const d of this.table(table).values()) if (pred(d)) return d;
    return null;
  }

  clear(): void {
    this.tables.clear();
    this.issued.clear();
    this.tick();
  }
}

function withoutUndefined(fields: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(fields).filter(([, v]) => v !== undefined));
}
