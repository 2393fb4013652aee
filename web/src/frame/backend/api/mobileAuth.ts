import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

/** One of the signed-in user's mobile access tokens: never the token itself. */
export interface MobileToken {
  _id: Id;
  label: string;
  /** The token's first characters, shown followed by "…". */
  tokenPrefix: string;
  createdAt: number;
  lastUsedAt?: number;
  revokedAt?: number;
}

/** A new token, answered once: the only time its whole text leaves the service. */
export interface CreatedMobileToken {
  plaintext: string;
  label: string;
}

export const mobileAuth = {
  listTokens: query<NoArgs, MobileToken[]>("mobileAuth:listTokens"),
  createToken: mutation<{ label: string }, CreatedMobileToken>("mobileAuth:createToken"),
  revokeToken: mutation<{ id: Id }, null>("mobileAuth:revokeToken"),
};
