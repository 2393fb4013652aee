import { useState } from "react";
import { api } from "../../frame/backend/api";
import { useQuery } from "../../frame/backend/hooks";
import { themeVar } from "../../frame/design";
import { AdminUsageTab } from "./admin/AdminUsageTab";
import { AuditLogTab } from "./admin/AuditLogTab";
import { headerFigures } from "./admin/adminModel";
import { OrgSettingsTab } from "./admin/OrgSettingsTab";
import { TeamMembers } from "./team/TeamMembers";
import { Stat, toggle } from "./usage/ui";

type Tab = "team" | "usage" | "audit" | "settings";
const tabs: ReadonlyArray<[Tab, string]> = [["team", "Team"], ["usage", "Usage"], ["audit", "Audit Log"], ["settings", "Org Settings"]];

// The "admin" tab: an organisation's members, spend, audit log and settings.
export default function AdminDashboard() {
  const members = useQuery(api.users.listTeamMembers, {});
  const figures = headerFigures(members);
  const [tab, setTab] = useState<Tab>("team");

  return (
    <div data-testid="page-admin" style={{ padding: 24, color: themeVar("fg"), display: "grid", gap: 16 }}>
      <h1 style={{ margin: 0, fontSize: 24 }}>Admin</h1>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(3, minmax(140px, 1fr))", gap: 12 }}>
        <Stat label="Active Members" value={figures.active} testId="admin-active" />
        <Stat label="Pending Invites" value={figures.invited} testId="admin-pending" />
        <Stat label="Total Seats" value={figures.seats} testId="admin-seats" />
      </div>
      <div role="tablist" aria-label="Admin sections" style={{ display: "flex", gap: 6 }}>
        {tabs.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} style={toggle(tab === id)} onClick={() => setTab(id)}>{label}</button>
        ))}
      </div>
      <div role="tabpanel">
        {tab === "team" && <TeamMembers />}
        {tab === "usage" && <AdminUsageTab />}
        {tab === "audit" && <AuditLogTab />}
        {tab === "settings" && <OrgSettingsTab />}
      </div>
    </div>
  );
}
