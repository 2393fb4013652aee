import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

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

export const users = {
  me: query<NoArgs, CurrentUser | null>("users:me"),
};
