import { setTimeout as sleep } from "node:timers/promises";
import { oneOf, text } from "../args";
import { integrationNamed, recordSyncRun } from "../integrations";
import { action, defineModule, requireOrg } from "../registry";

// A manual sync of one knowledge source (Google Drive, Notion, Gmail) into
// the knowledge base. Nothing is fetched here: the stand-in answers a fixed
// count per source after a moment, as the connectors would, and records the
// run on the source's integration. Gmail reads through the Google Drive
// connection.

export const CONNECTOR_SYNC_STAND_IN_MS = 400;
export const syncedPerSource = { gdrive: 24, notion: 12, gmail: 31 } as const;

const integrationOf = { gdrive: "gdrive", notion: "notion", gmail: "gdrive" } as const;

export const connectorSync = defineModule("actions/connectorSync", {
  triggerSync: action({
    args: { organizationId: text, source: oneOf("gdrive", "notion", "gmail") },
    async handler(ctx, args) {
      if (requireOrg(ctx) !== args.organizationId) throw new Error("You can only sync your own organization's sources");
      const integration = integrationNamed(ctx, integrationOf[args.source]);
      if (integration.status !== "connected") throw new Error(`${String(integration.displayName)} is not connected`);
      await sleep(CONNECTOR_SYNC_STAND_IN_MS);
      const synced = syncedPerSource[args.source];
      const current = ctx.db.get("integrations", integration._id);
      if (current && args.source !== "gmail") {
        recordSyncRun(ctx, current, { status: "success", itemsSynced: synced, itemsFailed: 0, duration: CONNECTOR_SYNC_STAND_IN_MS });
      }
      return { synced };
    },
  }),
});
