import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Tabs } from "../../../frame/design";
import { BootstrapSuperAdmin } from "./BootstrapSuperAdmin";
import { CrossOrgAuditTab } from "./CrossOrgAuditTab";
import { CustomersTab } from "./CustomersTab";
import { PlatformOverview } from "./PlatformOverview";
import { PlatformUsersTab } from "./PlatformUsersTab";
import { customersBadge } from "./platformModel";
import "../team/team.css";

type Tab = "overview" | "customers" | "users" | "settings" | "audit";
const tabs: ReadonlyArray<[Tab, string]> = [
  ["overview", "Overview"],
  ["customers", "Customers"],
  ["users", "Users"],
  ["settings", "Settings"],
  ["audit", "Audit"],
];

// The "platform" tab, for the service's operators.
export default function SuperAdminDashboard() {
  const stats = useQuery(api.superAdmin.getPlatformStats, {});
  const badge = customersBadge(stats);
  const [tab, setTab] = useState<Tab>("overview");

  return (
    <div data-testid="page-platform" className="tm-frame">
      <h1>Platform Admin</h1>
      <Tabs
        label="Platform sections"
        className="tm-tabs"
        tabClassName="tm-toggle"
        tabs={tabs.map(([id, label]) => ({
          id,
          label: (
            <>
              {label}
              {id === "customers" && badge !== null && (
                <span data-testid="customers-badge" className="tm-count-badge">
                  {badge}
                </span>
              )}
            </>
          ),
        }))}
        selected={tab}
        onSelect={setTab}
      >
        {tab === "overview" && <PlatformOverview stats={stats} />}
        {tab === "customers" && <CustomersTab />}
        {tab === "users" && <PlatformUsersTab />}
        {tab === "settings" && <BootstrapSuperAdmin />}
        {tab === "audit" && <CrossOrgAuditTab />}
      </Tabs>
    </div>
  );
}
