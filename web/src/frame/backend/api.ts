import { makeFunctionReference } from "convex/server";
import type { DefaultFunctionArgs, FunctionReference } from "convex/server";

// The back-end functions the pages call, by name. The back end's source is
// not part of this program, so each reference carries the argument and
// result types the pages rely on. Wire names: "module:function", nested
// modules joined by "/" ("actions/agentChat:respond").

type Query<Args extends DefaultFunctionArgs, Result> = FunctionReference<"query", "public", Args, Result>;
type Mutation<Args extends DefaultFunctionArgs, Result> = FunctionReference<"mutation", "public", Args, Result>;

const query = <Args extends DefaultFunctionArgs, Result>(name: string): Query<Args, Result> =>
  makeFunctionReference<"query", Args, Result>(name);
const mutation = <Args extends DefaultFunctionArgs, Result>(name: string): Mutation<Args, Result> =>
  makeFunctionReference<"mutation", Args, Result>(name);

export type Id = string;

export type UserRole = "owner" | "admin" | "member" | "viewer";

export interface CurrentUser {
  _id: Id;
  name?: string;
  email?: string;
  role?: UserRole;
  isSuperAdmin?: boolean;
  organizationId?: Id;
  organizationName?: string;
  organization?: { _id: Id; name: string } | null;
  preferences?: Record<string, unknown>;
}

export const api = {
  users: {
    me: query<Record<string, never>, CurrentUser | null>("users:me"),
  },
  settings: {
    generateUploadUrl: mutation<Record<string, never>, string>("settings:generateUploadUrl"),
  },
} as const;
