import type { Store } from "../store";
import { currentUser, mutation, orgRows, query, requireOrg, text, type Module } from "./registry";

// What the application shell and its chrome call: notifications, briefs,
// costs, proposals, execution status, agent templates and hiring.

export const notifications: Module = {
  getForAgent: query((ctx, args) => {
    const agentId = text(args, "agentId");
    return orgRows(ctx, "notifications")
      .filter((n) => n.agentId === agentId)
      .sort((a, b) => Number(b.timestamp) - Number(a.timestamp));
  }),
  markRead: mutation((ctx, args) => {
    requireOrg(ctx);
    ctx.db.patch("notifications", text(args, "id"), { read: true });
    return null;
  }),
  markAllRead: mutation((ctx, args) => {
    const agentId = text(args, "agentId");
    for (const n of orgRows(ctx, "notifications")) {
      if (n.agentId === agentId && n.read !== true) ctx.db.patch("notifications", n._id, { read: true });
    }
    return null;
  }),
};

export const frames: Module = {
  list: query((ctx) => orgRows(ctx, "frames")),
  // Readable without sign-in: the public page of a published brief.
  getByShareToken: query((ctx, args) => {
    const token = text(args, "shareToken");
    return ctx.db.find("frames", (f) => f.shareToken === token && f.published === true);
  }),
};

export const costs: Module = {
  getSummary: query((ctx) => {
    if (!currentUser(ctx)) return null;
    return { todayUsd: 3.42, weekUsd: 18.9, monthUsd: 61.25, totalTokens: 1_240_000 };
  }),
};

export const agentProposals: Module = {
  countPending: query((ctx) => orgRows(ctx, "agentProposals").filter((p) => p.status === "pending").length),
};

export const conversations: Module = {
  list: query((ctx) => orgRows(ctx, "conversations")),
};

export const shellSettings: Module = {
  getExecutorHealth: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const device = orgRows(ctx, "devices").find((d) => d.isPreferred === true);
    return {
      activeMode: "local_executor",
      executorAlive: device?.connected === true,
      executorClientId: device?.clientId,
      executorLastPoll: Date.now() - 5_000,
      cliAuthStatus: device?.cliAuthStatus ?? {},
      parallelEngines: ["cli"],
    };
  }),
  getSuperagentConfig: query((ctx) => (currentUser(ctx) ? { enabled: false } : null)),
};

const agentTemplates = [
  { id: "researcher", name: "Researcher", icon: "🔎", department: "Research", persona: "Digs through sources and writes crisp briefs.", capabilities: ["research", "writing"], level: "specialist" },
  { id: "analyst", name: "Data Analyst", icon: "📊", department: "Research", persona: "Turns raw numbers into charts and decisions.", capabilities: ["analysis", "sql"], level: "specialist" },
  { id: "engineer", name: "Software Engineer", icon: "🛠️", department: "Engineering", persona: "Ships features with tests and tidy commits.", capabilities: ["code", "review"], level: "senior" },
  { id: "reviewer", name: "Code Reviewer", icon: "👀", department: "Engineering", persona: "Reads every diff twice and asks the right questions.", capabilities: ["review"], level: "specialist" },
  { id: "writer", name: "Content Writer", persona: "Clear, friendly copy for docs and launches.", capabilities: ["writing"], level: "junior" },
];

export const shellAgents: Module = {
  getTemplates: query(() => agentTemplates),
  create: mutation((ctx, args) => {
    const organizationId = requireOrg(ctx);
    const agentId = text(args, "agentId");
    if (ctx.db.find("agents", (a) => a.organizationId === organizationId && a.agentId === agentId)) {
      throw new Error(`Agent id ${agentId} is already taken`);
    }
    return ctx.db.insert("agents", { ...args, agentId, name: text(args, "name"), organizationId, status: "idle" });
  }),
};

/** Briefs, notifications and a proposal for the seeded organisation. */
export function seedShellRecords(db: Store, organizationId: string): void {
  const now = Date.now();
  const minute = 60_000;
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
  const users = db.all("users").filter((u) => u.organizationId === organizationId);
  const notes: Array<[string, string, boolean]> = [
    ["approval_needed", "Vudezu needs approval for the database index plan", false],
    ["task_completed", "Kavi finished Ship dark mode for the dashboard", false],
    ["mention", "Rhea mentioned you in Review the onboarding copy changes", false],
    ["system", "Weekly usage report is ready", true],
  ];
  for (const user of users) {
    notes.forEach(([type, content, read], i) => {
      db.insert("notifications", { organizationId, agentId: `user:${user._id}`, type, content, read, timestamp: now - (i + 1) * 7 * minute });
    });
  }
  db.insert("agentProposals", { organizationId, status: "pending", title: "Cache the cost summary" });
}
