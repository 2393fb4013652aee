import { api } from "../frame/backend/api";
import { useQuery } from "../frame/backend/hooks";

// The activity feed beside the board. Not built yet.
export function ActivityFeed() {
  const activities = useQuery(api.activities.recent, { limit: 50 }) ?? [];
  return <div style={{ padding: "1rem", fontSize: 12, opacity: 0.7 }}>{activities.length} recent activities · feed not built yet</div>;
}
