import { randomBytes } from "node:crypto";
import type { Doc } from "../store";
import { seedIntegrations } from "../seed/integrations";
import { catalogueEntry, integrationCatalogue, OAUTH_TEST_HOST } from "../standins/integrationCatalogue";
import { boolean, number, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";

// The organisation's connections to outside services: status, the stored
// key or token (kept in a table of their own and never answered: the list
// carries only the key's last four characters and a token flag), sync rules
// and the log of sync runs.

const order = (name: unknown) => {
  const at = integrationCatalogue.findIndex((e) => e.name === name);
  return at === -1 ? integrationCatalogue.length : at;
};

/** The caller's integration of that name; a missing one is refused. */
export function integrationNamed(ctx: Ctx, name: string): Doc {
  const organizationId = requireOrg(ctx);
  const doc = ctx.db.find("integrations", (d) => d.organizationId === organizationId && d.name === name);
  if (!doc) throw new Error(`Integration "${name}" not found`);
  return doc;
}

export function configOf(doc: Doc): Record<string, unknown> {
  return (doc.config as Record<string, unknown> | undefined) ?? {};
}

function rulesOf(doc: Doc): Array<Record<string, unknown>> {
  return (doc.syncRules as Array<Record<string, unknown>> | undefined) ?? [];
}

/** The secret record of one integration (created on first write). */
export function secretOf(ctx: Ctx, doc: Doc): Doc {
  const found = ctx.db.find("integrationSecrets", (s) => s.integrationId === doc._id);
  if (found) return found;
  const id = ctx.db.insert("integrationSecrets", { organizationId: doc.organizationId, integrationId: doc._id });
  return ctx.db.get("integrationSecrets", id)!;
}

/** Whether the integration holds a key or a token to call its service with. */
export function holdsCredential(ctx: Ctx, doc: Doc): boolean {
  const secret = ctx.db.find("integrationSecrets", (s) => s.integrationId === doc._id);
  return typeof secret?.apiKey === "string" || typeof secret?.accessToken === "string";
}

function withoutKey(config: Record<string, unknown>, key: string): Record<string, unknown> {
  return Object.fromEntries(Object.entries(config).filter(([k]) => k !== key));
}

export const integrations = defineModule(
  "integrations",
  {
    list: query((ctx) => orgRows(ctx, "integrations").sort((a, b) => order(a.name) - order(b.name) || String(a.name).localeCompare(String(b.name)))),

    // Adds the integrations the organisation does not have yet; never touches one it has.
    seed: mutation((ctx) => {
      const organizationId = requireOrg(ctx);
      const have = new Set(orgRows(ctx, "integrations").map((d) => d.name));
      for (const e of integrationCatalogue) {
        if (have.has(e.name)) continue;
        ctx.db.insert("integrations", {
          organizationId,
          name: e.name,
          displayName: e.displayName,
          description: e.description,
          icon: e.icon,
          status: "disconnected",
          itemsCount: 0,
          config: { autoSync: false, syncInterval: 15 },
          syncRules: [],
        });
      }
      return null;
    }),

    setStatus: mutation({
      args: { name: text, status: oneOf("connected", "disconnected", "syncing", "error"), errorMessage: optional(text) },
      handler(ctx, args) {
        // Disconnecting also turns off the deep integration of that name (the Slack reader under "slack").
        const deep = orgRows(ctx, "deepIntegrationConfigs").filter(
          (c) => c.integrationId === args.name || (args.name === "slack" && c.integrationId === "slack-read"),
        );
        if (args.status === "disconnected") for (const c of deep) ctx.db.patch("deepIntegrationConfigs", c._id, { enabled: false });
        const organizationId = requireOrg(ctx);
        if (deep.length > 0 && !ctx.db.find("integrations", (d) => d.organizationId === organizationId && d.name === args.name)) return null;
        const doc = integrationNamed(ctx, args.name);
        const patch: Record<string, unknown> = { status: args.status, errorMessage: args.status === "error" ? (args.errorMessage ?? "Unknown error") : null };
        if (args.status === "disconnected") {
          // Disconnecting revokes the token.
          const secret = ctx.db.find("integrationSecrets", (s) => s.integrationId === doc._id);
          if (secret) ctx.db.patch("integrationSecrets", secret._id, { accessToken: null });
          patch.config = { ...configOf(doc), hasAccessToken: false };
        }
        ctx.db.patch("integrations", doc._id, patch);
        return null;
      },
    }),

    // An empty key forgets the stored one.
    storeApiKey: mutation({
      args: { name: text, apiKey: text },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.name);
        const secret = secretOf(ctx, doc);
        if (args.apiKey === "") {
          ctx.db.patch("integrationSecrets", secret._id, { apiKey: null });
          ctx.db.patch("integrations", doc._id, { config: withoutKey(configOf(doc), "apiKeyLast4") });
        } else {
          ctx.db.patch("integrationSecrets", secret._id, { apiKey: args.apiKey });
          ctx.db.patch("integrations", doc._id, { config: { ...configOf(doc), apiKeyLast4: args.apiKey.slice(-4) } });
        }
        return null;
      },
    }),

    // Answers the consent screen's address. Standing in for the provider, the
    // grant is recorded at once: the token is stored and the integration is
    // connected, as it would be when the provider calls back.
    connectOAuth: mutation({
      args: { name: text },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.name);
        if (catalogueEntry(args.name)?.oauth !== true) throw new Error(`${String(doc.displayName)} does not connect through OAuth`);
        const state = randomBytes(12).toString("hex");
        ctx.db.patch("integrationSecrets", secretOf(ctx, doc)._id, { accessToken: `dev-oauth-${state}` });
        ctx.db.patch("integrations", doc._id, { status: "connected", errorMessage: null, config: { ...configOf(doc), hasAccessToken: true } });
        const query = new URLSearchParams({ client_id: "druvo-dev", state, integration: args.name });
        return { authorizeUrl: `https://${OAUTH_TEST_HOST}/${args.name}/authorize?${query.toString()}` };
      },
    }),

    toggleAutoSync: mutation({
      args: { name: text, autoSync: boolean },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.name);
        const config = configOf(doc);
        ctx.db.patch("integrations", doc._id, { config: { ...config, autoSync: args.autoSync, syncInterval: config.syncInterval ?? 15 } });
        return null;
      },
    }),

    addSyncRule: mutation({
      args: { integrationName: text, name: text, source: text, destination: text },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.integrationName);
        const rule = { id: `rule-${randomBytes(6).toString("hex")}`, name: args.name, source: args.source, destination: args.destination, enabled: true };
        ctx.db.patch("integrations", doc._id, { syncRules: [...rulesOf(doc), rule] });
        return null;
      },
    }),

    toggleSyncRule: mutation({
      args: { integrationName: text, ruleId: text, enabled: boolean },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.integrationName);
        const rules = rulesOf(doc);
        if (!rules.some((r) => r.id === args.ruleId)) throw new Error(`Sync rule ${args.ruleId} not found`);
        ctx.db.patch("integrations", doc._id, { syncRules: rules.map((r) => (r.id === args.ruleId ? { ...r, enabled: args.enabled } : r)) });
        return null;
      },
    }),

    removeSyncRule: mutation({
      args: { integrationName: text, ruleId: text },
      handler(ctx, args) {
        const doc = integrationNamed(ctx, args.integrationName);
        const rules = rulesOf(doc);
        if (!rules.some((r) => r.id === args.ruleId)) throw new Error(`Sync rule ${args.ruleId} not found`);
        ctx.db.patch("integrations", doc._id, { syncRules: rules.filter((r) => r.id !== args.ruleId) });
        return null;
      },
    }),

    getSyncLogs: query({
      args: { integrationName: text, limit: number },
      handler(ctx, args) {
        return orgRows(ctx, "syncLogs")
          .filter((l) => l.integrationName === args.integrationName)
          .sort((a, b) => b._creationTime - a._creationTime)
          .slice(0, Math.max(0, Math.floor(args.limit)));
      },
    }),

    // The automation tab's alert channels: one integration by name, its webhook address only as a flag
    getByName: query({
      args: { name: text },
      handler(ctx, args) {
        const doc = orgRows(ctx, "integrations").find((d) => d.name === args.name);
        if (!doc) return null;
        const { webhookUrl, ...config } = configOf(doc);
        return { ...doc, config: { ...config, hasWebhookUrl: typeof webhookUrl === "string" && webhookUrl !== "" } };
      },
    }),
  },
  seedIntegrations,
);

/** Records one sync run and moves the integration's counters on. */
export function recordSyncRun(
  ctx: Ctx,
  doc: Doc,
  run: { status: "success" | "partial" | "failed"; itemsSynced: number; itemsFailed: number; duration: number },
): void {
  const { status, itemsSynced, itemsFailed, duration } = run;
  ctx.db.insert("syncLogs", { organizationId: doc.organizationId, integrationName: doc.name, status, itemsSynced, itemsFailed, duration });
  ctx.db.patch("integrations", doc._id, { itemsCount: Number(doc.itemsCount ?? 0) + run.itemsSynced, lastSync: Date.now() });
}
