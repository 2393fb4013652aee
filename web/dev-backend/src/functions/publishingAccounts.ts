import { seedAiBrowse } from "../seed/aiBrowse";
import type { Doc } from "../store";
import { id, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// The AI Browse login vault. Passwords and two-factor seeds are stored for
// the organisation and never answered: a login reads back only whether each
// is set.

/** A login as the page may see it: the secrets only as flags. */
export function publicAccount(row: Doc) {
  return {
    _id: row._id,
    label: row.label,
    platform: row.platform,
    ...(typeof row.domain === "string" && row.domain !== "" ? { domain: row.domain } : {}),
    username: row.username,
    hasPassword: typeof row.password === "string" && row.password !== "",
    hasTotp: typeof row.totpSeed === "string" && row.totpSeed !== "",
  };
}

function required(value: string, name: string): string {
  const trimmed = value.trim();
  if (trimmed === "") throw new Error(`${name} is required`);
  return trimmed;
}

export const publishingAccounts = defineModule(
  "publishingAccounts",
  {
    list: query((ctx) =>
      orgRows(ctx, "publishingAccounts")
        .sort((a, b) => a._creationTime - b._creationTime)
        .map(publicAccount),
    ),
    create: mutation({
      args: { label: text, platform: text, domain: optional(text), username: text, password: text, totpSeed: optional(text) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        ctx.db.insert("publishingAccounts", {
          organizationId,
          label: required(args.label, "Label"),
          platform: args.platform,
          domain: args.domain?.trim() ?? "",
          username: required(args.username, "Email/username"),
          password: args.password,
          totpSeed: args.totpSeed?.trim() ?? "",
        });
        return null;
      },
    }),
    update: mutation({
      args: { id: id("publishingAccounts"), label: text, domain: text, username: text, platform: text, password: optional(text), totpSeed: optional(text) },
      handler(ctx, args) {
        orgDoc(ctx, "publishingAccounts", args.id);
        required(args.label, "Label");
        required(args.username, "Email/username");
        // Stored as sent; a password or seed left out keeps the stored one.
        ctx.db.patch("publishingAccounts", args.id, {
          label: args.label,
          domain: args.domain,
          username: args.username,
          platform: args.platform,
          password: args.password,
          totpSeed: args.totpSeed?.trim(),
        });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("publishingAccounts") },
      handler(ctx, args) {
        orgDoc(ctx, "publishingAccounts", args.id);
        ctx.db.delete("publishingAccounts", args.id);
        return null;
      },
    }),
  },
  seedAiBrowse,
);
