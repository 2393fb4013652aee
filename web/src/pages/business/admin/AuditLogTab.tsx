// The administration page's audit log: filters by kind and time range.
import { useState } from "react";
import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { useNow } from "../../../frame/page/shared/useNow";
import { PersonCell, TableCard } from "../team/TableCard";
import { input, td } from "../team/tableStyles";
import { muted, toggle } from "../usage/ui";
import { auditActions, auditLabel, auditRanges, auditTime } from "./adminModel";

export function AuditLogTab() {
  const [action, setAction] = useState("");
  const [days, setDays] = useState(30);
  const entries = useQuery(api.auditLogs.list, { ...(action === "" ? {} : { actionFilter: action }), days, limit: 200 });
  const now = useNow();

  return (
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "flex", gap: 16, alignItems: "flex-end", flexWrap: "wrap" }}>
        <label style={{ display: "grid", gap: 4, fontSize: 12 }}>
          Action Type
          <select style={input} value={action} onChange={(e) => setAction(e.target.value)}>
            <option value="">All Actions</option>
            {auditActions.map((a) => <option key={a.action} value={a.action}>{a.label}</option>)}
          </select>
        </label>
        <div style={{ display: "grid", gap: 4, fontSize: 12 }}>
          Time Range
          <div role="group" aria-label="Time Range" style={{ display: "flex", gap: 4 }}>
            {auditRanges.map((r) => (
              <button key={r.days} type="button" aria-pressed={days === r.days} style={toggle(days === r.days)} onClick={() => setDays(r.days)}>{r.label}</button>
            ))}
          </div>
        </div>
        <div style={{ ...muted, marginLeft: "auto" }} data-testid="audit-count">{entries?.length ?? 0} entries</div>
      </div>
      <TableCard rows={entries} empty="No audit log entries found for this period." label="Audit log" headers={["Time", "User", "Action", "Description"]}>
        {(rows) =>
          rows.map((e) => (
            <tr key={e._id} data-testid="audit-row">
              <td style={{ ...td, whiteSpace: "nowrap" }}>{auditTime(e.timestamp, now)}</td>
              <PersonCell name={e.userName} email={e.userEmail} />
              <td style={td}>{auditLabel(e.action)}</td>
              <td style={td}>{e.description}</td>
            </tr>
          ))
        }
      </TableCard>
    </div>
  );
}
