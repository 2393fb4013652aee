import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { ActivityFeed as Feed } from "../agents/ActivityFeed";

/** The activity feed beside the board: the 50 newest activities, empty while loading. */
export function ActivityFeed() {
  const activities = useQuery(api.activities.recent, { limit: 50 }) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <Feed activities={activities} agents={agents} />;
}
