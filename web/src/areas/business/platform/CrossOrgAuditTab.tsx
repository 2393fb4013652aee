// The audit log of every organisation.
import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Select } from "../../../frame/design";
import { PersonCell, TableCard } from "../team/TableCard";
import "../team/team.css";
import { actionWords, auditLimits, crossOrgAuditActions } from "./platformModel";

export function CrossOrgAuditTab() {
  const [action, setAction] = useState("");
  const [limit, setLimit] = useState<number>(50);
  const entries = useQuery(api.superAdmin.getCrossOrgAuditLogs, { ...(action === "" ? {} : { action }), limit });
  return (
    <div className="tm-tab">
      <div className="tm-filters">
        <Select
          label="Action"
          hideLabel
          value={action}
          onChange={(e) => setAction(e.target.value)}
          options={crossOrgAuditActions.map((a) => ({ value: a.action, label: a.label }))}
        />
        <Select
          label="Entries"
          hideLabel
          value={limit}
          onChange={(e) => setLimit(Number(e.target.value))}
          options={auditLimits.map((n) => ({ value: String(n), label: `${n} entries` }))}
        />
      </div>
      <TableCard
        label="Platform audit log"
        columns={[
          { key: "time", header: "Timestamp", cell: (e) => <span className="tm-nowrap">{new Date(e.timestamp).toLocaleString()}</span> },
          { key: "org", header: "Organization", cell: (e) => e.orgName || "--" },
          { key: "user", header: "User", cell: (e) => <PersonCell name={e.userName} email={e.userEmail} /> },
          { key: "action", header: "Action", cell: (e) => actionWords(e.action) },
          { key: "description", header: "Description", cell: (e) => e.description },
        ]}
        rows={entries}
        loading="Loading..."
        rowKey={(e) => e._id}
        rowAttributes={() => ({ "data-testid": "cross-audit-row" })}
        empty="No audit log entries found"
      />
    </div>
  );
}
