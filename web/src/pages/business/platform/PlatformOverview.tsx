// Platform-wide figures.
import type { PlatformStats } from "../../../frame/backend/api";
import { usd } from "../admin/adminModel";
import { card, muted, Rows, Stat } from "../usage/ui";

export function PlatformOverview({ stats }: { stats: PlatformStats | undefined }) {
  if (!stats) {
    return (
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(170px, 1fr))", gap: 12 }}>
        {Array.from({ length: 6 }, (_, i) => <Rows key={i} count={1} height={78} />)}
      </div>
    );
  }
  return (
    <div style={{ display: "grid", gap: 14 }}>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(170px, 1fr))", gap: 12 }}>
        <Stat label="Total Orgs" value={stats.totalOrgs} line={`${stats.activeOrgs} active`} testId="platform-orgs" />
        <Stat label="Active Users" value={stats.activeUsers} line={`${stats.totalUsers} total`} testId="platform-users" />
        <Stat label="Agents Online" value={stats.onlineAgents} line={`${stats.totalAgents} total`} testId="platform-agents" />
        <Stat label="Tasks This Month" value={stats.tasksThisMonth} line="Created" testId="platform-tasks" />
        <Stat label="API Spend" value={usd(stats.totalCostThisMonth)} line="This month" testId="platform-spend" />
      </div>
      <div style={card}>
        <h3 style={{ margin: "0 0 8px", fontSize: 14 }}>Quick Stats</h3>
        <div style={{ display: "flex", justifyContent: "space-between" }} data-testid="platform-suspended">
          <div>
            <div>Suspended Orgs</div>
            <div style={muted}>Inactive organizations</div>
          </div>
          <div style={{ fontSize: 20, fontWeight: 700 }}>{stats.totalOrgs - stats.activeOrgs}</div>
        </div>
      </div>
    </div>
  );
}
