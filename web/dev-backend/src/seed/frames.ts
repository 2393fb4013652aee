import { minute, type SeedContext } from "./context";

/** A published brief with a block of every kind, and an unpublished draft. */
export function seedFrames({ db, organizationId, now }: SeedContext): void {
  db.insert("frames", {
    organizationId,
    title: "Q3 growth brief",
    description: "Where the storefront stands after the summer launch.",
    published: true,
    shareToken: "share-q3-growth",
    accentColor: "#10b981",
    updatedAt: now - 60 * minute,
    blocks: [
      { id: "b1", type: "heading", content: JSON.stringify({ text: "Highlights" }) },
      { id: "b2", type: "text", content: "Checkout conversion rose after the new payment page.\nRefunds fell." },
      {
        id: "b3",
        type: "metric",
        content: JSON.stringify([
          { label: "Revenue", value: "$182k", change: "12%", trend: "up" },
          { label: "Refunds", value: "1.9%", change: "0.4pt", trend: "down" },
          { label: "Tickets", value: "412", change: "flat" },
        ]),
      },
      { id: "b4", type: "chart", content: JSON.stringify({ labels: ["July", "August", "September"], values: [40, 55, 80] }) },
      { id: "b5", type: "table", content: JSON.stringify({ headers: ["Channel", "Orders"], rows: [["Web", "2,310"], ["Mobile", "1,120"], ["Partners", "240"]] }) },
      { id: "b6", type: "callout", content: "Next: roll the payment page out to partners." },
      { id: "b7", type: "quote", content: "The fastest quarter we have had." },
      { id: "b8", type: "divider", content: "" },
    ],
  });
  db.insert("frames", {
    organizationId,
    title: "Draft: pricing ideas",
    published: false,
    shareToken: "share-unpublished",
    blocks: [],
    updatedAt: now,
  });
  // Briefs of other kinds for the overview's recent artifacts.
  db.insert("frames", {
    organizationId,
    title: "Weekly engineering report",
    description: "What shipped, what slipped, what is next.",
    type: "report",
    views: 18,
    published: false,
    shareToken: "share-weekly-report",
    createdAt: now - 26 * 60 * minute,
    updatedAt: now - 3 * 60 * minute,
    blocks: [
      { id: "r1", type: "heading", content: JSON.stringify({ text: "Shipped" }) },
      { id: "r2", type: "text", content: "Dark mode, CSV export for reports." },
    ],
  });
  db.insert("frames", {
    organizationId,
    title: "Launch checklist",
    type: "checklist",
    views: 4,
    published: false,
    shareToken: "share-launch-checklist",
    createdAt: now - 2 * 24 * 60 * minute,
    blocks: [{ id: "c1", type: "text", content: "Copy, screenshots, pricing page." }],
  });
}
