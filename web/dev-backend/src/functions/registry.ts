import type { Identity, Tokens } from "../auth";
import type { Doc, Store } from "../store";

export type Kind = "query" | "mutation" | "action";

export interface Ctx {
  db: Store;
  identity: Identity | null;
  tokens: Tokens;
  /** The back end's own base URL, for upload addresses. */
  baseUrl: string;
  /** Issues a one-time upload address. */
  uploadUrl(): string;
}

export interface Fn {
  kind: Kind;
  handler(ctx: Ctx, args: Record<string, unknown>): unknown;
}

export type Module = Record<string, Fn>;

export const query = (handler: Fn["handler"]): Fn => ({ kind: "query", handler });
export const mutation = (handler: Fn["handler"]): Fn => ({ kind: "mutation", handler });
export const action = (handler: Fn["handler"]): Fn => ({ kind: "action", handler });

/** The signed-in user's record, or null. */
export function currentUser(ctx: Ctx): Doc | null {
  return ctx.identity ? ctx.db.get("users", ctx.identity.userId) : null;
}

/** The signed-in user's organisation id; a signed-out caller is refused. */
export function requireOrg(ctx: Ctx): string {
  const user = currentUser(ctx);
  if (!user) throw new Error("Not authenticated");
  const org = user.organizationId;
  if (typeof org !== "string") throw new Error("No organization");
  return org;
}

/** The organisation's rows of a table; empty when signed out. */
export function orgRows(ctx: Ctx, table: string): Doc[] {
  const user = currentUser(ctx);
  if (!user) return [];
  return ctx.db.all(table).filter((d) => d.organizationId === user.organizationId);
}

export function text(args: Record<string, unknown>, key: string): string {
  const v = args[key];
  if (typeof v !== "string") throw new Error(`ArgumentValidationError: Object is missing the required field \`${key}\``);
  return v;
}
