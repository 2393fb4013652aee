import { CHAT_FEED } from "../../seed/notifications";
import type { Doc } from "../../store";
import { text } from "../args";
import { action, defineModule, orgRows, requireOrg, type Ctx } from "../registry";

// A stand-in for the command router behind the remote-control chat: no model
// reads the command here. It posts the command to the organisation's chat
// feed as typed in the web chat ("human-web"), then a fixed answer for each
// quick command and "help", naming a task where one applies.

export const ROUTER_AGENT = "vudezu";
export const ROUTER_FALLBACK = "I didn't catch that. Type **help** to see what I can do.";

const inFlight = ["in_progress", "bidding", "todo", "testing", "review"];

interface Answer {
  content: string;
  taskId?: string;
}

const byAge = (a: Doc, b: Doc) => a._creationTime - b._creationTime;

function answerFor(ctx: Ctx, command: string): Answer {
  switch (command.toLowerCase()) {
    case "what tasks are running?": {
      const tasks = orgRows(ctx, "tasks").filter((t) => inFlight.includes(String(t.status)));
      const next = tasks.filter((t) => t.status === "todo").sort(byAge)[0];
      const head = `**${tasks.length} tasks in flight.**`;
      return next ? { content: `${head}\n\nNext up: *${String(next.title)}*`, taskId: next._id } : { content: head };
    }
    case "which agents are online?": {
      const online = orgRows(ctx, "agents")
        .filter((a) => a.status !== "offline")
        .sort(byAge);
      return { content: `**${online.length} agents online:** ${online.map((a) => String(a.name ?? a.agentId)).join(", ") || "none"}` };
    }
    case "any pending approvals?": {
      const pending = orgRows(ctx, "approvals")
        .filter((a) => a.status === "pending")
        .sort(byAge);
      const first = pending[0];
      return first
        ? {
            content: `**${pending.length} pending approvals.** Oldest: *${String(first.title)}*`,
            ...(typeof first.taskId === "string" ? { taskId: first.taskId } : {}),
          }
        : { content: "Nothing is waiting for sign-off." };
    }
    case "how's the crawl going?": {
      const sources = orgRows(ctx, "knowledgeSources").sort(byAge);
      const active = sources.filter((s) => s.status === "crawling" || s.status === "pending");
      return { content: `**${active.length} crawl jobs active**, ${sources.length} sources in all.` };
    }
    case "help":
      return {
        content: "I understand:\n\n- *what tasks are running?*\n- *which agents are online?*\n- *any pending approvals?*\n- *how's the crawl going?*",
      };
    default:
      return { content: ROUTER_FALLBACK };
  }
}

export const chatCommand = defineModule("actions/chatCommand", {
  sendFromWeb: action({
    args: { text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const command = args.text.trim();
      if (command === "") throw new Error("A command cannot be empty");
      const now = Date.now();
      ctx.db.insert(CHAT_FEED, { organizationId, fromAgentId: "human-web", content: command, timestamp: now });
      const answer = answerFor(ctx, command);
      ctx.db.insert(CHAT_FEED, {
        organizationId,
        fromAgentId: ROUTER_AGENT,
        content: answer.content,
        ...(answer.taskId ? { taskId: answer.taskId } : {}),
        timestamp: now + 1,
      });
      return null;
    },
  }),
});
