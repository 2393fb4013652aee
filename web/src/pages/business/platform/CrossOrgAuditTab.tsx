// The audit log of every organisation.
import { useState } from "react";
import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { input, table, td, th } from "../team/tableStyles";
import { card, muted } from "../usage/ui";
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
      <div style={{ ...card, padding: 0, overflowX: "auto" }}>
        {entries === undefined ? (
          <div style={{ ...muted, padding: 16 }}>Loading...</div>
        ) : entries.length === 0 ? (
          <div style={{ ...muted, padding: 16 }}>No audit log entries found</div>
        ) : (
          <table style={table} aria-label="Platform audit log">
            <thead>
              <tr>{["Timestamp", "Organization", "User", "Action", "Description"].map((h) => <th key={h} style={th}>{h}</th>)}</tr>
            </thead>
            <tbody>
              {entries.map((e) => (
                <tr key={e._id} data-testid="cross-audit-row">
                  <td style={{ ...td, whiteSpace: "nowrap" }}>{new Date(e.timestamp).toLocaleString()}</td>
                  <td style={td}>{e.orgName || "--"}</td>
                  <td style={td}>
                    <div>{e.userName}</div>
                    <div style={muted}>{e.userEmail}</div>
                  </td>
                  <td style={td}>{actionWords(e.action)}</td>
                  <td style={td}>{e.description}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </div>
  );
}
