import type { Identity, Tokens } from "../auth";
import type { SeedContext } from "../seed/context";
import type { Doc, Store } from "../store";
import { fields, type Parsed, type Shape } from "./args";

export type Kind = "query" | "mutation" | "action";

export interface Ctx {
  db: Store;
  identity: Identity | null;
  tokens: Tokens;
  /** The back end's own base URL, for upload addresses. */
  baseUrl: string;
  /** Issues a one-time upload address. */
  uploadUrl(): string;
  /** Lets every subscriber re-read now, for an action that writes in steps. */
  written?(): void;
}

/**
 * Who may call a function beyond any signed-in user: "admin" an owner or an
 * admin of the organisation, "owner" its owner, "superAdmin" a user whose
 * super-admin flag is set.
 */
export type Role = "admin" | "owner" | "superAdmin";

export interface Fn {
  kind: Kind;
  role?: Role;
  /** Checks the arguments and the caller's role, then runs the function. */
  run(ctx: Ctx, args: Record<string, unknown>): unknown;
}

export interface Definition<S extends Shape> {
  /** Every field the function takes; none when left out. */
  args?: S;
  role?: Role;
  handler(ctx: Ctx, args: Parsed<S>): unknown;
}

/** One wire module ("tasks", "actions/agentChat"): its functions and the seed of its records. */
export interface Module {
  name: string;
  functions: Record<string, Fn>;
  seed?(ctx: SeedContext): void;
}

export function defineModule(name: string, functions: Record<string, Fn>, seed?: (ctx: SeedContext) => void): Module {
  return seed ? { name, functions, seed } : { name, functions };
}

function define<S extends Shape>(kind: Kind, def: Definition<S> | Definition<S>["handler"]): Fn {
  const { args, role, handler } = typeof def === "function" ? { args: undefined, role: undefined, handler: def } : def;
  return {
    kind,
    ...(role ? { role } : {}),
    run(ctx, given) {
      const parsed = fields(args ?? ({} as S), given, "", ctx.db);
      if (role) requireRole(ctx, role);
      return handler(ctx, parsed);
    },
  };
}

export const query = <S extends Shape = Record<string, never>>(def: Definition<S> | Definition<S>["handler"]): Fn => define("query", def);
export const mutation = <S extends Shape = Record<string, never>>(def: Definition<S> | Definition<S>["handler"]): Fn => define("mutation", def);
export const action = <S extends Shape = Record<string, never>>(def: Definition<S> | Definition<S>["handler"]): Fn => define("action", def);

/** The signed-in user's record, or null. */
export function currentUser(ctx: Ctx): Doc | null {
  return ctx.identity ? ctx.db.get("users", ctx.identity.userId) : null;
}

/** The service's refusal of a caller without the role, or null when the user has it. */
export function roleRefusal(user: Record<string, unknown>, role: Role): string | null {
  switch (role) {
    case "admin":
      return user.role === "owner" || user.role === "admin" ? null : "Not authorized: owner or admin role required";
    case "owner":
      return user.role === "owner" ? null : "Not authorized: owner role required";
    case "superAdmin":
      return user.isSuperAdmin === true ? null : "Not authorized: super admin access required";
  }
}

function requireRole(ctx: Ctx, role: Role): void {
  const user = currentUser(ctx);
  if (!user) throw new Error("Not authenticated");
  const refusal = roleRefusal(user, role);
  if (refusal) throw new Error(refusal);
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

/** One record of the caller's organisation; another organisation's record is as absent as a missing one. */
export function orgDoc(ctx: Ctx, table: string, id: string): Doc {
  const organizationId = requireOrg(ctx);
  const doc = ctx.db.get(table, id);
  if (!doc || doc.organizationId !== organizationId) throw new Error(`Document ${id} not found in ${table}`);
  return doc;
}
