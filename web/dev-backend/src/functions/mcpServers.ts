import { seedMcpServers } from "../seed/mcpServers";
import type { Doc } from "../store";
import { boolean, id, list, oneOf, optional, record, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// The MCP server catalogue and the organisation's configuration of each
// server. Credential values are write-only: a stored value the catalogue
// marks sensitive (and any variable it does not describe) is answered as
// {masked: true}; an emptied value is deleted.

const entryFields = [
  "id",
  "name",
  "description",
  "tags",
  "category",
  "popularityRank",
  "iconEmoji",
  "status",
  "transport",
  "command",
  "args",
  "managedUrl",
  "upstreamRepo",
  "authMode",
  "oauthProvider",
  "envVars",
] as const;

function catalogEntry(ctx: Ctx, catalogId: string): Doc | null {
  return ctx.db.find("mcpCatalog", (e) => e.id === catalogId);
}

function plainKeys(entry: Doc | null): Set<string> {
  const vars = (entry?.envVars as Array<{ key: string; sensitive: boolean }> | undefined) ?? [];
  return new Set(vars.filter((v) => v.sensitive === false).map((v) => v.key));
}

function maskedEnv(env: Record<string, string>, plain: Set<string>): Record<string, string | { masked: true }> {
  return Object.fromEntries(Object.entries(env).map(([k, v]) => [k, plain.has(k) ? v : { masked: true as const }]));
}

/** The stored values with the typed ones applied: a typed value replaces, an empty one deletes. */
function mergedEnv(stored: unknown, typed: Record<string, string> | undefined): Record<string, string> {
  const env = { ...((stored as Record<string, string> | undefined) ?? {}) };
  for (const [k, v] of Object.entries(typed ?? {})) {
    if (v === "") delete env[k];
    else env[k] = v;
  }
  return env;
}

function configView(ctx: Ctx, doc: Doc): Record<string, unknown> {
  const { organizationId: _org, _creationTime: _created, env, ...rest } = doc;
  return { ...rest, env: maskedEnv((env as Record<string, string> | undefined) ?? {}, plainKeys(catalogEntry(ctx, String(doc.catalogId)))) };
}

export const mcpServers = defineModule(
  "mcpServers",
  {
    listCatalog: query((ctx) => ctx.db.all("mcpCatalog").map((e) => Object.fromEntries(entryFields.filter((f) => e[f] !== undefined).map((f) => [f, e[f]])))),
    listForOrg: query((ctx) => orgRows(ctx, "mcpConfigs").map((doc) => configView(ctx, doc))),
    enable: mutation({
      args: {
        catalogId: text,
        env: optional(record(text)),
        displayName: optional(text),
        customTransport: optional(oneOf("streamable-http", "stdio")),
        url: optional(text),
        customCommand: optional(text),
        customArgs: optional(list(text)),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        if (args.catalogId === "custom") {
          const displayName = (args.displayName ?? "").trim();
          if (!displayName) throw new Error("A custom MCP server needs a name");
          if (!args.customTransport) throw new Error("A custom MCP server needs a transport");
          if (args.customTransport === "streamable-http" && !(args.url ?? "").trim()) throw new Error("A streamable-http server needs a URL");
          if (args.customTransport === "stdio" && !(args.customCommand ?? "").trim()) throw new Error("A stdio server needs a command");
          return ctx.db.insert("mcpConfigs", {
            organizationId,
            catalogId: "custom",
            enabled: true,
            displayName: args.displayName,
            customTransport: args.customTransport,
            ...(args.customTransport === "streamable-http" ? { url: args.url } : { customCommand: args.customCommand, customArgs: args.customArgs ?? [] }),
            env: {},
            callCount: 0,
          });
        }
        if (!catalogEntry(ctx, args.catalogId)) throw new Error(`Unknown MCP server: ${args.catalogId}`);
        const existing = orgRows(ctx, "mcpConfigs").find((d) => d.catalogId === args.catalogId);
        if (existing) {
          ctx.db.patch("mcpConfigs", existing._id, { enabled: true, env: mergedEnv(existing.env, args.env) });
          return existing._id;
        }
        return ctx.db.insert("mcpConfigs", { organizationId, catalogId: args.catalogId, enabled: true, env: mergedEnv({}, args.env), callCount: 0 });
      },
    }),
    update: mutation({
      args: { configId: id("mcpConfigs"), enabled: boolean, env: optional(record(text)) },
      handler(ctx, args) {
        const doc = orgDoc(ctx, "mcpConfigs", args.configId);
        ctx.db.patch("mcpConfigs", doc._id, { enabled: args.enabled, ...(args.env ? { env: mergedEnv(doc.env, args.env) } : {}) });
        return null;
      },
    }),
    disable: mutation({
      args: { configId: id("mcpConfigs") },
      handler(ctx, args) {
        ctx.db.patch("mcpConfigs", orgDoc(ctx, "mcpConfigs", args.configId)._id, { enabled: false });
        return null;
      },
    }),
    remove: mutation({
      args: { configId: id("mcpConfigs") },
      handler(ctx, args) {
        ctx.db.delete("mcpConfigs", orgDoc(ctx, "mcpConfigs", args.configId)._id);
        return null;
      },
    }),
  },
  seedMcpServers,
);
