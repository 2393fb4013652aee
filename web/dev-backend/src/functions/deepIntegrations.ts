import type { Doc } from "../store";
import { seedDeepIntegrations } from "../seed/deepIntegrations";
import { channelIds, deepIntegrationCatalogue } from "../standins/deepIntegrationCatalogue";
import { boolean, id, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// The organisation's deep integrations: the catalogue, one configuration per
// connected integration (the key kept in a table of its own and never
// answered), nickname and visibility, verbs switched off. OAuth stands in
// for the provider: "connect" fails until a grant exists in
// "deepOAuthGrants" {organizationId, integrationId}, which a test inserts
// through the seed control route as the provider's callback would.

const entryOf = (integrationId: string) => deepIntegrationCatalogue.find((e) => e.id === integrationId);

function authModeOf(integrationId: string): string {
  const entry = entryOf(integrationId);
  if (entry) return entry.authMode;
  if (channelIds.has(integrationId)) return "bot-token";
  throw new Error(`Unknown integration "${integrationId}"`);
}

function configFor(ctx: Ctx, integrationId: string): Doc {
  const organizationId = requireOrg(ctx);
  const found = orgRows(ctx, "deepIntegrationConfigs").find((c) => c.integrationId === integrationId);
  if (found) return found;
  const _id = ctx.db.insert("deepIntegrationConfigs", { organizationId, integrationId, enabled: false, hasCredential: false, callCount: 0, disabledTools: [] });
  return ctx.db.get("deepIntegrationConfigs", _id)!;
}

function publicConfig(c: Doc): Record<string, unknown> {
  const { organizationId: _org, ...rest } = c;
  return rest;
}

function connectOne(ctx: Ctx, integrationId: string, apiKey: string | undefined): void {
  const organizationId = requireOrg(ctx);
  const mode = authModeOf(integrationId);
  const name = entryOf(integrationId)?.name ?? integrationId;
  if (mode === "api-key") {
    const key = (apiKey ?? "").trim();
    if (key === "") throw new Error(`${name} needs an API key`);
    const config = configFor(ctx, integrationId);
    const secret = ctx.db.find("deepIntegrationSecrets", (s) => s.configId === config._id);
    if (secret) ctx.db.patch("deepIntegrationSecrets", secret._id, { apiKey: key });
    else ctx.db.insert("deepIntegrationSecrets", { organizationId, configId: config._id, apiKey: key });
  } else if (mode === "oauth") {
    const granted = orgRows(ctx, "deepOAuthGrants").some((g) => g.integrationId === integrationId);
    if (!granted) throw new Error(`No OAuth credential found for ${name}`);
  } else {
    const slack = orgRows(ctx, "notificationChannels").some((c) => c.channel === "slack" && c.enabled === true);
    if (!slack) throw new Error(`Connect Slack in Connected Channels first: ${name} uses its bot token`);
  }
  ctx.db.patch("deepIntegrationConfigs", configFor(ctx, integrationId)._id, { enabled: true, hasCredential: true });
}

export const deepIntegrations = defineModule(
  "deepIntegrations",
  {
    listCatalog: query(() => deepIntegrationCatalogue),
    listForOrg: query((ctx) => orgRows(ctx, "deepIntegrationConfigs").map(publicConfig)),
    saveConnectionMeta: mutation({
      args: { integrationId: text, nickname: text, visibility: oneOf("team-only", "just-me", "org-wide") },
      handler(ctx, args) {
        authModeOf(args.integrationId);
        const nickname = args.nickname.trim();
        if (nickname === "") throw new Error("A connection needs a nickname");
        ctx.db.patch("deepIntegrationConfigs", configFor(ctx, args.integrationId)._id, { nickname, visibility: args.visibility });
        return null;
      },
    }),
    connect: mutation({
      args: { integrationId: text, apiKey: optional(text) },
      handler(ctx, args) {
        connectOne(ctx, args.integrationId, args.apiKey);
        return null;
      },
    }),
    disable: mutation({
      args: { configId: id("deepIntegrationConfigs") },
      handler(ctx, args) {
        orgDoc(ctx, "deepIntegrationConfigs", args.configId);
        ctx.db.patch("deepIntegrationConfigs", args.configId, { enabled: false });
        return null;
      },
    }),
    remove: mutation({
      args: { configId: id("deepIntegrationConfigs") },
      handler(ctx, args) {
        orgDoc(ctx, "deepIntegrationConfigs", args.configId);
        const secret = ctx.db.find("deepIntegrationSecrets", (s) => s.configId === args.configId);
        if (secret) ctx.db.delete("deepIntegrationSecrets", secret._id);
        ctx.db.delete("deepIntegrationConfigs", args.configId);
        return null;
      },
    }),
    toggleTool: mutation({
      args: { configId: id("deepIntegrationConfigs"), toolName: text, disabled: boolean },
      handler(ctx, args) {
        const config = orgDoc(ctx, "deepIntegrationConfigs", args.configId);
        const tools: readonly { name: string }[] = entryOf(String(config.integrationId))?.tools ?? [];
        if (!tools.some((t) => t.name === args.toolName)) throw new Error(`Unknown tool "${args.toolName}"`);
        const off = new Set((config.disabledTools as string[] | undefined) ?? []);
        if (args.disabled) off.add(args.toolName);
        else off.delete(args.toolName);
        ctx.db.patch("deepIntegrationConfigs", args.configId, { disabledTools: [...off] });
        return null;
      },
    }),
  },
  seedDeepIntegrations,
);
