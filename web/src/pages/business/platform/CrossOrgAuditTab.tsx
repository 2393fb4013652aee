// The audit log of every organisation.
import { useState } from "react";
import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { PersonCell, TableCard } from "../team/TableCard";
import { input, td } from "../team/tableStyles";
import { actionWords, auditLimits, crossOrgAuditActions } from "./platformModel";

export function CrossOrgAuditTab() {
  const [action, setAction] = useState("");
  const [limit, setLimit] = useState<number>(50);
  const entries = useQuery(api.superAdmin.getCrossOrgAuditLogs, { ...(action === "" ? {} : { action }), limit });
  return (
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "flex", gap: 10 }}>
        <select style={input} aria-label="Action" value={action} onChange={(e) => setAction(e.target.value)}>
          {crossOrgAuditActions.map((a) => <option key={a.action} value={a.action}>{a.label}</option>)}
        </select>
        <select style={input} aria-label="Entries" value={limit} onChange={(e) => setLimit(Number(e.target.value))}>
          {auditLimits.map((n) => <option key={n} value={n}>{n} entries</option>)}
        </select>
      </div>
      <TableCard rows={entries} loading="Loading..." empty="No audit log entries found" label="Platform audit log" headers={["Timestamp", "Organization", "User", "Action", "Description"]}>
        {(rows) =>
          rows.map((e) => (
            <tr key={e._id} data-testid="cross-audit-row">
              <td style={{ ...td, whiteSpace: "nowrap" }}>{new Date(e.timestamp).toLocaleString()}</td>
              <td style={td}>{e.orgName || "--"}</td>
              <PersonCell name={e.userName} email={e.userEmail} />
              <td style={td}>{actionWords(e.action)}</td>
              <td style={td}>{e.description}</td>
            </tr>
          ))
        }
      </TableCard>
    </div>
  );
}
