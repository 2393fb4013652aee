import type { Id } from "../records";
import { action } from "../reference";

export const agentChat = {
  respond: action<{ taskId: Id; organizationId: Id }, { error?: string } | null>("actions/agentChat:respond"),
};
