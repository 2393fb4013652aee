// Platform-wide figures.
import type { PlatformStats } from "../../../frame/backend";
import { usd } from "../admin/adminModel";
import "../team/team.css";
import { Rows, Stat } from "../costs/ui";

export function PlatformOverview({ stats }: { stats: PlatformStats | undefined }) {
  if (!stats) {
    return (
      <div className="tm-stats">
        {Array.from({ length: 6 }, (_, i) => (
          <Rows key={i} count={1} height={78} />
        ))}
      </div>
    );
  }
  return (
    <div className="tm-stack">
      <div className="tm-stats">
        <Stat label="Total Orgs" value={stats.totalOrgs} line={`${stats.activeOrgs} active`} testId="platform-orgs" />
        <Stat label="Active Users" value={stats.activeUsers} line={`${stats.totalUsers} total`} testId="platform-users" />
        <Stat label="Agents Online" value={stats.onlineAgents} line={`${stats.totalAgents} total`} testId="platform-agents" />
        <Stat label="Tasks This Month" value={stats.tasksThisMonth} line="Created" testId="platform-tasks" />
        <Stat label="API Spend" value={usd(stats.totalCostThisMonth)} line="This month" testId="platform-spend" />
      </div>
      <div className="tm-card">
        <h3 className="tm-tight">Quick Stats</h3>
        <div className="tm-split" data-testid="platform-suspended">
          <div>
            <div>Suspended Orgs</div>
            <div className="tm-muted">Inactive organizations</div>
          </div>
          <div className="tm-figure-big">{stats.totalOrgs - stats.activeOrgs}</div>
        </div>
      </div>
    </div>
  );
}
