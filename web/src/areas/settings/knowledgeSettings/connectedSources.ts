import type { ConnectorSource } from "../../../frame/backend";

// The "Connected Sources" rows of the "Knowledge" tab: what each row says,
// the report of a sync, and which authorise addresses may be opened.

export interface SourceRecord {
  status?: string;
  lastSync?: number;
}

const connected = (record: SourceRecord | null | undefined) => record?.status === "connected";

export function isConnected(record: SourceRecord | null | undefined): boolean {
  return connected(record);
}

/** "Connected · Last synced <date>", "Connected · Never synced", or the row's not-connected text. */
export function connectionText(record: SourceRecord | null | undefined, notConnected: string, formatDate: (ms: number) => string): string {
  if (!connected(record)) return notConnected;
  return typeof record!.lastSync === "number" ? `Connected · Last synced ${formatDate(record!.lastSync)}` : "Connected · Never synced";
}

export const localDate = (ms: number) => new Date(ms).toLocaleDateString();

const reportWords: Record<ConnectorSource, [string, string]> = {
  gdrive: ["Google Drive", "items"],
  notion: ["Notion", "pages"],
  gmail: ["Gmail", "emails"],
};

export function syncReport(source: ConnectorSource, synced: unknown): string {
  const [name, unit] = reportWords[source];
  return `${name} synced: ${typeof synced === "number" ? synced : 0} ${unit} indexed`;
}

/** The authorise address to open, only when it is an https address; null otherwise. */
export function authorizeTarget(answer: { authorizeUrl?: unknown } | null | undefined): string | null {
  const url = answer?.authorizeUrl;
  if (typeof url !== "string") return null;
  try {
    return new URL(url).protocol === "https:" ? url : null;
  } catch {
    return null;
  }
}
