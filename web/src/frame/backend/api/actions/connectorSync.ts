import type { Id } from "../records";
import { action } from "../reference";

export type ConnectorSource = "gdrive" | "notion" | "gmail";

export const connectorSync = {
  /** Syncs one knowledge source of the organisation now; answers how many items were indexed. */
  triggerSync: action<{ organizationId: Id; source: ConnectorSource }, { synced?: number }>("actions/connectorSync:triggerSync"),
};
