import { api, skip, useQuery } from "../backend";

/**
 * The subscriptions the shell and its chrome read themselves, skipped until
 * signed in. Pages subscribe to what they show; asking for the same function
 * with the same arguments shares one subscription.
 */
export function useShellData(signedIn: boolean) {
  const on = signedIn ? {} : skip;
  const me = useQuery(api.users.me, on);
  const agents = useQuery(api.agents.list, on);
  const tasks = useQuery(api.tasks.list, on);
  const approvals = useQuery(api.approvals.listPending, on);
  const executorHealth = useQuery(api.settings.getExecutorHealth, on);
  const pendingProposals = useQuery(api.agentProposals.countPending, on);
  const onboarding = useQuery(api.settings.getOnboardingStatus, on);
  return { me, agents, tasks, approvals, executorHealth, pendingProposals, onboarding };
}

export type ShellData = ReturnType<typeof useShellData>;
