import { seedConnectorItems } from "../../seed/ragChat";
import { briefBlocks, briefTitle, intentOf, sourcesFor } from "../../standins/ragChat";
import { list, object, oneOf, optional, text } from "../args";
import { action, currentUser, defineModule, requireOrg, type Ctx } from "../registry";

// A stand-in for the workspace assistant: no model runs here (see
// standins/ragChat.ts). A test scripts the next answers by seeding
// { answer, sources?, action? } records into "standInRagChatAnswers" through
// the control routes; each call takes the oldest one.

export const RAG_CHAT_SCRIPT = "standInRagChatAnswers";

function scriptedAnswer(ctx: Ctx): Record<string, unknown> | undefined {
  const scripted = ctx.db.all(RAG_CHAT_SCRIPT).sort((a, b) => a._creationTime - b._creationTime)[0];
  if (!scripted) return undefined;
  ctx.db.delete(RAG_CHAT_SCRIPT, scripted._id);
  return {
    answer: typeof scripted.answer === "string" ? scripted.answer : "",
    ...(Array.isArray(scripted.sources) ? { sources: scripted.sources } : {}),
    ...(scripted.action && typeof scripted.action === "object" ? { action: scripted.action } : {}),
  };
}

function answerOf(ctx: Ctx, organizationId: string, message: string, targetDeviceId: string | undefined): Record<string, unknown> {
  const intent = intentOf(message);
  const { sources, notes } = sourcesFor(ctx.db, organizationId, message);
  const createdBy = String(currentUser(ctx)?.name ?? "Ask AI");
  const now = Date.now();
  switch (intent.kind) {
    case "schedule":
      return {
        answer: `Done. I scheduled **${intent.what}**; it runs every Monday at 09:00 UTC and posts to your inbox.`,
        sources: [],
        action: { type: "schedule_automation", result: `Scheduled ${intent.what} — Mondays 09:00 UTC` },
      };
    case "task": {
      ctx.db.insert("tasks", {
        organizationId,
        title: intent.title,
        description: message,
        status: "todo",
        priority: "medium",
        createdBy,
        targetDeviceId,
        createdAt: now,
        updatedAt: now,
      });
      const where = targetDeviceId === undefined ? "the first free computer" : targetDeviceId === "cloud" ? "the cloud sandbox" : `\`${targetDeviceId}\``;
      return {
        answer: `I created the task **${intent.title}**. It will run on ${where}.`,
        sources: sources.slice(0, 2),
        action: { type: "create_task", result: `Created task “${intent.title}”` },
      };
    }
    case "brief": {
      const title = briefTitle(intent.type, intent.subject);
      const frameId = ctx.db.insert("frames", {
        organizationId,
        title,
        description: `Generated from Ask AI: ${message.trim()}`,
        type: intent.type,
        createdBy,
        blocks: briefBlocks(intent.type, intent.subject),
        published: false,
        createdAt: now,
        updatedAt: now,
      });
      return {
        answer: `I built the ${intent.type} **${title}** with seven blocks: headline metrics, a chart of the top themes and a table of owners. It is open beside this thread.`,
        sources,
        action: { type: "create_brief", result: `Created ${intent.type} “${title}”`, frameId },
      };
    }
    case "answer":
      return {
        answer: [`## What the workspace says`, "", ...notes.map((n) => `- ${n}`), "", "Ask a follow-up, or ask me to turn this into a dashboard."].join("\n"),
        sources,
      };
  }
}

export const ragChat = defineModule(
  "actions/ragChat",
  {
    ask: action({
      args: {
        message: text,
        history: list(object({ role: oneOf("user", "assistant"), content: text })),
        targetDeviceId: optional(text),
      },
      handler: (ctx, args) => {
        const organizationId = requireOrg(ctx);
        return scriptedAnswer(ctx) ?? answerOf(ctx, organizationId, args.message, args.targetDeviceId);
      },
    }),
  },
  seedConnectorItems,
);
