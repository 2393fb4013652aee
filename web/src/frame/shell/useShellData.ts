import { api } from "../backend/api";
import { skip, useQuery } from "../backend/hooks";

/**
 * The subscriptions several screens share, skipped until signed in. Pages
 * asking for the same function with the same arguments share them.
 */
export function useShellData(signedIn: boolean) {
  const on = signedIn ? {} : skip;
  const me = useQuery(api.users.me, on);
  const agents = useQuery(api.agents.list, on);
  const tasks = useQuery(api.tasks.list, on);
  const activities = useQuery(api.activities.recent, signedIn ? { limit: 50 } : skip);
  const approvals = useQuery(api.approvals.listPending, on);
  const devices = useQuery(api.devices.listConnected, on);
  const executorHealth = useQuery(api.settings.getExecutorHealth, on);
  const pendingProposals = useQuery(api.agentProposals.countPending, on);
  const costSummary = useQuery(api.costs.getSummary, on);
  const superagent = useQuery(api.settings.getSuperagentConfig, on);
  const briefs = useQuery(api.frames.list, on);
  const onboarding = useQuery(api.settings.getOnboardingStatus, on);
  // Not read here: held so the chat and the project pages share them.
  useQuery(api.conversations.list, on);
  useQuery(api.projects.list, on);
  return { me, agents, tasks, activities, approvals, devices, executorHealth, pendingProposals, costSummary, superagent, briefs, onboarding };
}

export type ShellData = ReturnType<typeof useShellData>;
