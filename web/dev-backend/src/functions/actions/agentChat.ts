import { id } from "../args";
import { action, defineModule, orgDoc, requireOrg } from "../registry";

// A stand-in for the agent that answers in a task's chat: no model runs here.
// A test scripts the next answers by seeding { content } or { error } records
// into "standInAgentChatAnswers" through the control routes; each call takes
// the oldest one. Without one the task's agent acknowledges the last message.

export const AGENT_CHAT_SCRIPT = "standInAgentChatAnswers";

export const agentChat = defineModule("actions/agentChat", {
  respond: action({
    args: { taskId: id("tasks"), organizationId: id("organizations") },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      if (args.organizationId !== organizationId) throw new Error("Not a member of this organisation");
      const task = orgDoc(ctx, "tasks", args.taskId);
      const scripted = ctx.db.all(AGENT_CHAT_SCRIPT).sort((a, b) => a._creationTime - b._creationTime)[0];
      if (scripted) ctx.db.delete(AGENT_CHAT_SCRIPT, scripted._id);
      if (typeof scripted?.error === "string") return { error: scripted.error };
      const content = typeof scripted?.content === "string" ? scripted.content : "Got it — I'll take that into account on the next step.";
      const fromAgentId = typeof task.assignedTo === "string" ? task.assignedTo : "vudezu";
      ctx.db.insert("taskMessages", { organizationId, taskId: args.taskId, fromAgentId, content, timestamp: Date.now() });
      return {};
    },
  }),
});
