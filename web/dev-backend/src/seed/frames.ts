import { minute, type SeedContext } from "./context";

/** A published brief with a block of every kind, and an unpublished draft. */
export function seedFrames({ db, organizationId, now }: SeedContext): void {
  db.insert("frames", {
    organizationId,
    title: "Q3 growth brief",
    type: "report",
    createdBy: "Olivia Owner",
    createdAt: now - 3 * 24 * 60 * minute,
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
      {
        id: "b5",
        type: "table",
        content: JSON.stringify({
          headers: ["Channel", "Orders"],
          rows: [
            ["Web", "2,310"],
            ["Mobile", "1,120"],
            ["Partners", "240"],
          ],
        }),
      },
      { id: "b6", type: "callout", content: "Next: roll the payment page out to partners." },
      { id: "b7", type: "quote", content: "The fastest quarter we have had." },
      { id: "b8", type: "divider", content: "" },
    ],
  });
  db.insert("frames", {
    organizationId,
    title: "Draft: pricing ideas",
    type: "memo",
    createdBy: "Mia Member",
    createdAt: now - 2 * 24 * 60 * minute,
    published: false,
    shareToken: "share-unpublished",
    blocks: [],
    updatedAt: now,
  });
  seedBriefsOfEveryType(db, organizationId, now);
  // A report with its views, for the overview's recent artifacts.
  db.insert("frames", {
    organizationId,
    title: "Weekly engineering report",
    description: "What shipped, what slipped, what is next.",
    type: "report",
    views: 18,
    published: false,
    createdAt: now - 26 * 60 * minute,
    updatedAt: now - 3 * 60 * minute,
    blocks: [
      { id: "r1", type: "heading", content: "Shipped" },
      { id: "r2", type: "text", content: "Dark mode, CSV export for reports." },
    ],
  });
}

// The briefs page: a dashboard, a presentation cut into slides (headings, a
// lone metric slide, a closing quote) with a logo and an accent, and a
// battlecard.
function seedBriefsOfEveryType(db: SeedContext["db"], organizationId: string, now: number): void {
  const day = 24 * 60 * minute;
  db.insert("frames", {
    organizationId,
    title: "Storefront health",
    description: "Live numbers for the storefront team.",
    type: "dashboard",
    createdBy: "Adam Admin",
    createdAt: now - 5 * day,
    updatedAt: now - 4 * day,
    published: false,
    accentColor: "#0ea5e9",
    blocks: [
      {
        id: "d1",
        type: "metric",
        content: JSON.stringify([
          { label: "Orders today", value: "318", change: "+6%", trend: "up" },
          { label: "Cart abandonment", value: "61%", change: "-2%", trend: "down" },
        ]),
      },
      { id: "d2", type: "chart", content: JSON.stringify({ labels: ["Mon", "Tue", "Wed", "Thu", "Fri"], values: [210, 260, 240, 300, 318] }) },
      {
        id: "d3",
        type: "callout",
        content: JSON.stringify({ type: "warning", title: "Payment provider", body: "Card declines are above the usual rate since Tuesday." }),
      },
    ],
  });
  db.insert("frames", {
    organizationId,
    title: "Board update — autumn",
    description: "Ten minutes for the board meeting.",
    type: "presentation",
    createdBy: "Olivia Owner",
    createdAt: now - 7 * day,
    updatedAt: now - 6 * day,
    published: true,
    shareToken: "share-board-autumn",
    logoUrl: "https://northwind.test/brand/logo.svg",
    accentColor: "#e11d48",
    blocks: [
      { id: "p1", type: "heading", content: "Where we stand" },
      { id: "p2", type: "text", content: "- Revenue up for the third quarter running\n- **Two** new partner channels\n- Support backlog halved" },
      { id: "p3", type: "heading", content: "Revenue" },
      { id: "p4", type: "metric", content: JSON.stringify({ label: "Quarterly revenue", value: "$182k", change: "+12%", trend: "up" }) },
      { id: "p5", type: "heading", content: "Next quarter" },
      {
        id: "p6",
        type: "table",
        content: JSON.stringify({
          headers: ["Goal", "Owner"],
          rows: [
            ["Partner checkout", "Adam"],
            ["Mobile app beta", "Mia"],
          ],
        }),
      },
      { id: "p7", type: "heading", content: "Thank you" },
      { id: "p8", type: "quote", content: "The fastest quarter we have had." },
    ],
  });
  db.insert("frames", {
    organizationId,
    title: "Us vs. Shopwise",
    type: "battlecard",
    createdBy: "Mia Member",
    createdAt: now - 9 * day,
    updatedAt: now - 9 * day,
    published: false,
    blocks: [
      { id: "c1", type: "heading", content: "Why we win" },
      { id: "c2", type: "text", content: "## Strengths\n- Same-day set-up\n- [Pricing page](https://northwind.test/pricing) with no hidden fees" },
    ],
  });
}
