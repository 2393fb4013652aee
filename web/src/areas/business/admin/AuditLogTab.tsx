// The administration page's audit log: filters by kind and time range.
import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { useNow } from "../../../frame/page";
import { Button, Select } from "../../../frame/design";
import { PersonCell, TableCard } from "../team/TableCard";
import "../team/team.css";
import { auditActions, auditLabel, auditRanges, auditTime } from "./adminModel";

export function AuditLogTab() {
  const [action, setAction] = useState("");
  const [days, setDays] = useState(30);
  const entries = useQuery(api.auditLogs.list, { ...(action === "" ? {} : { actionFilter: action }), days, limit: 200 });
  const now = useNow();

  return (
    <div className="tm-tab">
      <div className="tm-filters">
        <Select
          label="Action Type"
          fieldClassName="tm-filter"
          value={action}
          onChange={(e) => setAction(e.target.value)}
          options={[{ value: "", label: "All Actions" }, ...auditActions.map((a) => ({ value: a.action, label: a.label }))]}
        />
        <div className="tm-filter">
          Time Range
          <div role="group" aria-label="Time Range" className="tm-choices">
            {auditRanges.map((r) => (
              <Button key={r.days} className="tm-toggle" aria-pressed={days === r.days} onClick={() => setDays(r.days)}>
                {r.label}
              </Button>
            ))}
          </div>
        </div>
        <div className="tm-muted tm-count" data-testid="audit-count">
          {entries?.length ?? 0} entries
        </div>
      </div>
      <TableCard
        label="Audit log"
        columns={[
          { key: "time", header: "Time", cell: (e) => <span className="tm-nowrap">{auditTime(e.timestamp, now)}</span> },
          { key: "user", header: "User", cell: (e) => <PersonCell name={e.userName} email={e.userEmail} /> },
          { key: "action", header: "Action", cell: (e) => auditLabel(e.action) },
          { key: "description", header: "Description", cell: (e) => e.description },
        ]}
        rows={entries}
        rowKey={(e) => e._id}
        rowAttributes={() => ({ "data-testid": "audit-row" })}
        empty="No audit log entries found for this period."
      />
    </div>
  );
}
