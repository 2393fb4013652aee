import { createHash, randomBytes } from "node:crypto";
import type { Doc } from "../store";
import { seedMobileTokens } from "../seed/mobileAuth";
import { id, text } from "./args";
import { currentUser, defineModule, mutation, query, requireOrg, type Ctx } from "./registry";

// Personal access tokens for the mobile interface. A token is answered in
// full once, by createToken; the store keeps only its first characters (to
// tell tokens apart in the list) and its SHA-256, against which the mobile
// interface would check a presented token.

/** How every mobile token begins. */
export const MOBILE_TOKEN_PREFIX = "dvm_";
/** How many of a token's first characters are kept and listed. */
const SHOWN_CHARACTERS = 12;
const LABEL_LIMIT = 120;

export function mobileTokenHash(token: string): string {
  return createHash("sha256").update(token).digest("hex");
}

function ownTokens(ctx: Ctx): Doc[] {
  const user = currentUser(ctx);
  if (!user) return [];
  return ctx.db.all("mobileTokens").filter((t) => t.userId === user._id && t.organizationId === user.organizationId);
}

function listed(t: Doc): Record<string, unknown> {
  return {
    _id: t._id,
    label: t.label,
    tokenPrefix: t.tokenPrefix,
    createdAt: t.createdAt,
    ...(typeof t.lastUsedAt === "number" ? { lastUsedAt: t.lastUsedAt } : {}),
    ...(typeof t.revokedAt === "number" ? { revokedAt: t.revokedAt } : {}),
  };
}

export const mobileAuth = defineModule(
  "mobileAuth",
  {
    // The caller's own tokens, newest first.
    listTokens: query((ctx) =>
      ownTokens(ctx)
        .sort((a, b) => (b.createdAt as number) - (a.createdAt as number))
        .map(listed),
    ),
    createToken: mutation({
      args: { label: text },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const label = args.label.trim();
        if (label === "") throw new Error("A label is required");
        if (label.length > LABEL_LIMIT) throw new Error(`A label is at most ${LABEL_LIMIT} characters`);
        const plaintext = `${MOBILE_TOKEN_PREFIX}${randomBytes(32).toString("base64url")}`;
        ctx.db.insert("mobileTokens", {
          organizationId,
          userId: currentUser(ctx)!._id,
          label,
          tokenPrefix: plaintext.slice(0, SHOWN_CHARACTERS),
          tokenHash: mobileTokenHash(plaintext),
          createdAt: Date.now(),
        });
        return { plaintext, label };
      },
    }),
    revokeToken: mutation({
      args: { id: id("mobileTokens") },
      handler(ctx, args) {
        const token = ownTokens(ctx).find((t) => t._id === args.id);
        if (!token) throw new Error(`Token ${args.id} not found`);
        if (typeof token.revokedAt !== "number") ctx.db.patch("mobileTokens", token._id, { revokedAt: Date.now() });
        return null;
      },
    }),
  },
  seedMobileTokens,
);
