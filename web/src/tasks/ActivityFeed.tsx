import type { ActivityRecord, Agent } from "../frame/backend/api";

// The activity feed beside the board. Not built yet.
export function ActivityFeed({ activities }: { activities: ActivityRecord[]; agents: Agent[] }) {
  return <div style={{ padding: "1rem", fontSize: 12, opacity: 0.7 }}>{activities.length} recent activities · feed not built yet</div>;
}
