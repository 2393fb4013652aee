import { palette } from "../frame/design/palette";
import { useThemeTokens } from "../frame/design/theme";
import { ActivityFeed } from "./ActivityFeed";
import { AgentStrip } from "./AgentStrip";
import { TaskBoard } from "./board/TaskBoard";

// The "dashboard" tab: the agent strip over the board, the activity feed in
// an aside beside it.
export default function DashboardPage() {
  const t = useThemeTokens();
  return (
    <div data-testid="dashboard-area" style={{ background: t.dark ? palette.boardInk : palette.cream, color: t.fg, minHeight: "100%" }}>
      <AgentStrip />
      <div style={{ display: "flex", minHeight: "calc(100vh - 3.5rem)" }}>
        <div style={{ flex: 1, minWidth: 0, padding: "1.5rem", overflowX: "auto" }}>
          <TaskBoard />
        </div>
        <aside
          style={{
            width: "20rem",
            flexShrink: 0,
            borderLeft: `1px solid ${t.line}`,
            background: t.dark ? palette.washOnInk : palette.washOnCream,
          }}
        >
          <ActivityFeed />
        </aside>
      </div>
    </div>
  );
}
