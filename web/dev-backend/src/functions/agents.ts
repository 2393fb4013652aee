import { seedAgentStates } from "../seed/agentRuns";
import { list, number, object, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgRows, query, requireOrg } from "./registry";

const agentTemplates = [
  {
    id: "researcher",
    name: "Researcher",
    icon: "🔎",
    department: "Research",
    persona: "Digs through sources and writes crisp briefs.",
    capabilities: ["research", "writing"],
    level: "specialist",
  },
  {
    id: "analyst",
    name: "Data Analyst",
    icon: "📊",
    department: "Research",
    persona: "Turns raw numbers into charts and decisions.",
    capabilities: ["analysis", "sql"],
    level: "specialist",
  },
  {
    id: "engineer",
    name: "Software Engineer",
    icon: "🛠️",
    department: "Engineering",
    persona: "Ships features with tests and tidy commits.",
    capabilities: ["code", "review"],
    level: "senior",
  },
  {
    id: "reviewer",
    name: "Code Reviewer",
    icon: "👀",
    department: "Engineering",
    persona: "Reads every diff twice and asks the right questions.",
    capabilities: ["review"],
    level: "specialist",
  },
  { id: "writer", name: "Content Writer", persona: "Clear, friendly copy for docs and launches.", capabilities: ["writing"], level: "junior" },
];

export const agents = defineModule(
  "agents",
  {
    list: query((ctx) => orgRows(ctx, "agents")),
    getTemplates: query(() => agentTemplates),
    create: mutation({
      args: {
        agentId: text,
        name: text,
        persona: text,
        level: text,
        capabilities: list(text),
        avatar: optional(text),
        color: optional(text),
        config: optional(object({ temperature: number, maxTokens: number, tools: list(text), rules: list(text) })),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        if (ctx.db.find("agents", (a) => a.organizationId === organizationId && a.agentId === args.agentId)) {
          throw new Error(`Agent id ${args.agentId} is already taken`);
        }
        const { agentId, name, persona, level, capabilities, avatar, color, config } = args;
        return ctx.db.insert("agents", { organizationId, agentId, name, persona, level, capabilities, avatar, color, config, status: "idle" });
      },
    }),
    // The agent panel: pause and resume.
    updateStatus: mutation({
      args: { agentId: text, status: oneOf("online", "busy", "offline") },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const agent = ctx.db.find("agents", (a) => a.organizationId === organizationId && a.agentId === args.agentId);
        if (!agent) throw new Error(`Agent ${args.agentId} not found`);
        ctx.db.patch("agents", agent._id, { status: args.status });
        return null;
      },
    }),
    // The task drawer's live log header.
    getByAgentId: query({
      args: { agentId: text },
      handler: (ctx, args) => orgRows(ctx, "agents").find((a) => a.agentId === args.agentId) ?? null,
    }),
  },
  seedAgentStates,
);
