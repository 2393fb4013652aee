import { list, object, oneOf, optional, text } from "../args";
import { action, defineModule, requireOrg } from "../registry";

// A stand-in for the workspace assistant: no model runs here. A test scripts
// the next answers by seeding { answer } records into "standInRagChatAnswers"
// through the control routes; each call takes the oldest one. Without one it
// answers a fixed text that holds no block list.

export const RAG_CHAT_SCRIPT = "standInRagChatAnswers";
export const RAG_CHAT_FALLBACK = "I can only answer from your workspace once an AI model is connected to this back end.";

export const ragChat = defineModule("actions/ragChat", {
  ask: action({
    args: {
      message: text,
      history: list(object({ role: oneOf("user", "assistant"), content: text })),
      targetDeviceId: optional(text),
    },
    handler: (ctx) => {
      requireOrg(ctx);
      const scripted = ctx.db.all(RAG_CHAT_SCRIPT).sort((a, b) => a._creationTime - b._creationTime)[0];
      if (!scripted) return { answer: RAG_CHAT_FALLBACK };
      ctx.db.delete(RAG_CHAT_SCRIPT, scripted._id);
      return { answer: typeof scripted.answer === "string" ? scripted.answer : "" };
    },
  }),
});
