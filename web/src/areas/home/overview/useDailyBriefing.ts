import { useMemo } from "react";
import { api, useQuery } from "../../../frame/backend";
import { firstNameOf, orgNameOf } from "../../../frame/page";
import {
  artifactFor,
  assigneeName,
  briefingFigures,
  chartBars,
  dispatchRows,
  formatAge,
  liveAgent,
  metricFigures,
  needsList,
  numberedNeeds,
  streamLines,
} from "./model";

const none: never[] = [];

/**
 * Everything the overview shows, from the shell's shared subscriptions. It is
 * recomputed, clock included, whenever one of them pushes; there is no timer.
 */
export function useDailyBriefing() {
  const me = useQuery(api.users.me, {});
  const agents = useQuery(api.agents.list, {}) ?? none;
  const tasks = useQuery(api.tasks.list, {}) ?? none;
  const activities = useQuery(api.activities.recent, { limit: 50 }) ?? none;
  const approvals = useQuery(api.approvals.listPending, {}) ?? none;
  const briefs = useQuery(api.frames.list, {}) ?? none;
  const costSummary = useQuery(api.costs.getSummary, {});

  return useMemo(() => {
    const now = Date.now();
    const figures = briefingFigures(agents, tasks, approvals, now);
    const live = figures.liveTask;
    return {
      date: new Date(now),
      name: firstNameOf(me) ?? "there",
      workspace: orgNameOf(me) ?? "your workspace",
      figures,
      needs: numberedNeeds(needsList(figures, agents, approvals, now)),
      liveName: live ? assigneeName(live, agents) : "",
      liveAgent: liveAgent(live, agents),
      liveStarted: live ? formatAge(live.createdAt, now) : "",
      lastCompletionAge: figures.lastCompletion ? formatAge(figures.lastCompletion, now) : null,
      stream: streamLines(activities, now),
      bars: chartBars(figures.dailyCounts, figures.peak),
      metrics: metricFigures(costSummary?.monthly, tasks),
      artifacts: briefs.slice(0, 3).map((b, i) => artifactFor(b, i, now)),
      briefCount: briefs.length,
      rows: dispatchRows(tasks, agents, now),
      taskCount: tasks.length,
    };
  }, [me, agents, tasks, activities, approvals, briefs, costSummary]);
}

export type DailyBriefing = ReturnType<typeof useDailyBriefing>;
