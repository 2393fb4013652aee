import { useState } from "react";
import { api } from "../../frame/backend/api";
import { useQuery } from "../../frame/backend/hooks";
import { palette, themeVar } from "../../frame/design";
import { BootstrapSuperAdmin } from "./platform/BootstrapSuperAdmin";
import { CrossOrgAuditTab } from "./platform/CrossOrgAuditTab";
import { CustomersTab } from "./platform/CustomersTab";
import { PlatformOverview } from "./platform/PlatformOverview";
import { PlatformUsersTab } from "./platform/PlatformUsersTab";
import { customersBadge } from "./platform/platformModel";
import { toggle } from "./usage/ui";

type Tab = "overview" | "customers" | "users" | "settings" | "audit";
const tabs: ReadonlyArray<[Tab, string]> = [["overview", "Overview"], ["customers", "Customers"], ["users", "Users"], ["settings", "Settings"], ["audit", "Audit"]];

// The "platform" tab, for the service's operators.
export default function SuperAdminDashboard() {
  const stats = useQuery(api.superAdmin.getPlatformStats, {});
  const badge = customersBadge(stats);
  const [tab, setTab] = useState<Tab>("overview");

  return (
    <div data-testid="page-platform" style={{ padding: 24, color: themeVar("fg"), display: "grid", gap: 16 }}>
      <h1 style={{ margin: 0, fontSize: 24 }}>Platform Admin</h1>
      <div role="tablist" aria-label="Platform sections" style={{ display: "flex", gap: 6 }}>
        {tabs.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} style={toggle(tab === id)} onClick={() => setTab(id)}>
            {label}
            {id === "customers" && badge !== null && (
              <span data-testid="customers-badge" style={{ marginLeft: 6, padding: "0 6px", borderRadius: 999, background: palette.emerald, color: palette.ink, fontSize: 11, fontWeight: 700 }}>{badge}</span>
            )}
          </button>
        ))}
      </div>
      <div role="tabpanel">
        {tab === "overview" && <PlatformOverview stats={stats} />}
        {tab === "customers" && <CustomersTab />}
        {tab === "users" && <PlatformUsersTab />}
        {tab === "settings" && <BootstrapSuperAdmin />}
        {tab === "audit" && <CrossOrgAuditTab />}
      </div>
    </div>
  );
}
