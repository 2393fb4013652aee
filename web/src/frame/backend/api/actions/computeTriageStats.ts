import { action, type NoArgs } from "../reference";

export const computeTriageStats = {
  triggerRecompute: action<NoArgs, null>("actions/computeTriageStats:triggerRecompute"),
};
