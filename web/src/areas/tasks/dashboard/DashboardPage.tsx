import { api, useQuery } from "../../../frame/backend";
import { ActivityFeed } from "../activity/ActivityFeed";
import { AgentStrip } from "../activity/AgentStrip";
import { TaskBoard } from "../board/TaskBoard";
import "./dashboard.css";

// The "dashboard" tab: the agent strip over the board, the activity feed in
// an aside beside it. The strip and the feed subscribe on their own, so a new
// activity redraws the feed alone, not the board.

/** The agent strip over the board, fed by the organisation's agent list (shared with the shell's subscription). */
function SubscribedAgentStrip() {
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <AgentStrip agents={agents} />;
}

/** The activity feed beside the board: the 50 newest activities, empty while loading. */
function SubscribedActivityFeed() {
  const activities = useQuery(api.activities.recent, { limit: 50 }) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <ActivityFeed activities={activities} agents={agents} />;
}

export default function DashboardPage() {
  return (
    <div data-testid="dashboard-area" className="dashboard-page">
      <h1 className="druvo-visually-hidden">Tasks</h1>
      <SubscribedAgentStrip />
      <div className="dashboard-body">
        <div className="dashboard-main">
          <TaskBoard />
        </div>
        <aside className="dashboard-aside">
          <SubscribedActivityFeed />
        </aside>
      </div>
    </div>
  );
}
