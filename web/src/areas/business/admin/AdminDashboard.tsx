import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Tabs } from "../../../frame/design";
import { AdminUsageTab } from "./AdminUsageTab";
import { AuditLogTab } from "./AuditLogTab";
import { headerFigures } from "./adminModel";
import { OrgSettingsTab } from "./OrgSettingsTab";
import { TeamMembers } from "../team/TeamMembers";
import "../team/team.css";
import { Stat } from "../costs/ui";

type Tab = "team" | "usage" | "audit" | "settings";
const tabs: ReadonlyArray<[Tab, string]> = [
  ["team", "Team"],
  ["usage", "Usage"],
  ["audit", "Audit Log"],
  ["settings", "Org Settings"],
];

// The "admin" tab: an organisation's members, spend, audit log and settings.
export default function AdminDashboard() {
  const members = useQuery(api.users.listTeamMembers, {});
  const figures = headerFigures(members);
  const [tab, setTab] = useState<Tab>("team");

  return (
    <div data-testid="page-admin" className="tm-frame">
      <h1>Admin</h1>
      <div className="tm-stats" data-columns="3">
        <Stat label="Active Members" value={figures.active} testId="admin-active" />
        <Stat label="Pending Invites" value={figures.invited} testId="admin-pending" />
        <Stat label="Total Seats" value={figures.seats} testId="admin-seats" />
      </div>
      <Tabs
        label="Admin sections"
        className="tm-tabs"
        tabClassName="tm-toggle"
        tabs={tabs.map(([id, label]) => ({ id, label }))}
        selected={tab}
        onSelect={setTab}
      >
        {tab === "team" && <TeamMembers />}
        {tab === "usage" && <AdminUsageTab />}
        {tab === "audit" && <AuditLogTab />}
        {tab === "settings" && <OrgSettingsTab />}
      </Tabs>
    </div>
  );
}
