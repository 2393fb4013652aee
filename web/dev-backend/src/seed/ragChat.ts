import type { SeedContext } from "./context";

// Items the assistant's stand-in has "synced" from connected services: its
// answers cite them beside the knowledge entries. One has no title (the
// chat drops such a source), one comes from a service without a label of
// its own, some carry a link.
export function seedConnectorItems({ db, organizationId }: SeedContext): void {
  const items = [
    { title: "Q1 customer feedback export", connectorSource: "gdrive", sourceUrl: "https://drive.google.com/file/d/northwind-q1-feedback" },
    { title: "Launch plan — Storefront 3.0", connectorSource: "notion", sourceUrl: "https://www.notion.so/northwind/launch-plan" },
    { title: "#support-eng weekly digest", connectorSource: "slack" },
    { title: "Deal desk notes", connectorSource: "dropbox" },
    { title: "", connectorSource: "gmail" },
  ];
  for (const item of items) db.insert("connectorItems", { organizationId, type: "connector", ...item });
}
