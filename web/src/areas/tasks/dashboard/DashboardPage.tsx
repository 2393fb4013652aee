import { ActivityFeed } from "./ActivityFeed";
import { AgentStrip } from "./AgentStrip";
import { TaskBoard } from "../board/TaskBoard";
import "./dashboard.css";

// The "dashboard" tab: the agent strip over the board, the activity feed in
// an aside beside it.
export default function DashboardPage() {
  return (
    <div data-testid="dashboard-area" className="td-page">
      <h1 className="druvo-visually-hidden">Tasks</h1>
      <AgentStrip />
      <div className="td-body">
        <div className="td-main">
          <TaskBoard />
        </div>
        <aside className="td-aside">
          <ActivityFeed />
        </aside>
      </div>
    </div>
  );
}
