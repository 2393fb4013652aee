// Every customer organisation: search, status filter, an expandable detail row and the status dialog.
import { Fragment, useState } from "react";
import { toast } from "sonner";
import { api, type OrgStatus, type PlatformOrganization } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { Modal } from "../../../frame/page/shared/Modal";
import { usd } from "../admin/adminModel";
import { TableCard } from "../team/TableCard";
import { badge, input, pill, primary, secondary, td } from "../team/tableStyles";
import { capitalized } from "../team/teamModel";
import { muted, toggle } from "../usage/ui";
import { agentsCell, detailMembers, initialOf, localDate, orgFilters, orgListArgs, orgStatuses, orgTone, type OrgFilter } from "./platformModel";

export function CustomersTab() {
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<OrgFilter>("all");
  const [expanded, setExpanded] = useState<string | null>(null);
  const [editing, setEditing] = useState<PlatformOrganization | null>(null);
  const orgs = useQuery(api.superAdmin.listOrganizations, orgListArgs(search, filter));

  return (
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "flex", gap: 10, flexWrap: "wrap", alignItems: "center" }}>
        <input style={{ ...input, minWidth: 260 }} aria-label="Search organizations" placeholder="Search organizations..." value={search} onChange={(e) => setSearch(e.target.value)} />
        <div role="group" aria-label="Status filter" style={{ display: "flex", gap: 4 }}>
          {orgFilters.map((f) => (
            <button key={f.filter} type="button" aria-pressed={filter === f.filter} style={toggle(filter === f.filter)} onClick={() => setFilter(f.filter)}>{f.label}</button>
          ))}
        </div>
      </div>
      <TableCard rows={orgs} loading="Loading..." empty="No organizations found" label="Organizations" headers={["Organization", "Status", "Members", "Agents", "Cost/mo", "Created", "Actions"]}>
        {(rows) =>
          rows.map((o) => {
            const agents = agentsCell(o);
            const open = expanded === o._id;
            return (
              <Fragment key={o._id}>
                <tr data-testid="org-row" aria-label={o.name} aria-expanded={open} style={{ cursor: "pointer" }} onClick={() => setExpanded(open ? null : o._id)}>
                  <td style={{ ...td, fontWeight: 600 }}>{o.name}</td>
                  <td style={td}><span style={pill(orgTone(o.status))}>{capitalized(o.status)}</span></td>
                  <td style={td}>{o.memberCount}</td>
                  <td style={td}>
                    {agents.online !== null && <strong style={{ color: palette.emerald, marginRight: 4 }}>{agents.online}</strong>}
                    {agents.total}
                  </td>
                  <td style={td}>{usd(o.usage?.costThisMonth)}</td>
                  <td style={td}>{localDate(o.createdAt)}</td>
                  <td style={td}>
                    <button type="button" style={{ ...secondary, padding: "4px 10px", fontSize: 12 }} onClick={(e) => { e.stopPropagation(); setEditing(o); }}>Edit</button>
                  </td>
                </tr>
                {open && (
                  <tr>
                    <td colSpan={7} style={{ ...td, background: "transparent" }}><OrganizationDetailPanel organizationId={o._id} /></td>
                  </tr>
                )}
              </Fragment>
            );
          })
        }
      </TableCard>
      {editing && <EditOrganizationDialog org={editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

function OrganizationDetailPanel({ organizationId }: { organizationId: string }) {
  const detail = useQuery(api.superAdmin.getOrganizationDetail, { organizationId });
  if (!detail) return <div style={muted}>Loading details...</div>;
  const { heading, shown } = detailMembers(detail.members);
  return (
    <div data-testid="org-detail" style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(260px, 1fr))", gap: 16, padding: "6px 0" }}>
      <div>
        <h4 style={{ margin: "0 0 8px", fontSize: 13 }}>{heading}</h4>
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "grid", gap: 6 }}>
          {shown.map((m) => (
            <li key={m._id} data-testid="org-member" style={{ display: "flex", alignItems: "center", gap: 8 }}>
              <span style={{ ...badge, width: 22, height: 22, fontSize: 11 }} aria-hidden="true">{initialOf(m)}</span>
              <span>{m.name || m.email}</span>
              <span style={muted}>{m.role}</span>
            </li>
          ))}
        </ul>
      </div>
      <div>
        <h4 style={{ margin: "0 0 8px", fontSize: 13 }}>Usage</h4>
        <dl style={{ display: "grid", gridTemplateColumns: "auto auto", gap: "4px 16px", margin: 0, fontSize: 13 }}>
          <dt style={muted}>Active Tasks</dt><dd style={{ margin: 0 }}>{detail.activeTasks}</dd>
          <dt style={muted}>Total Tasks</dt><dd style={{ margin: 0 }}>{detail.taskCount}</dd>
          <dt style={muted}>Agents</dt><dd style={{ margin: 0 }}>{detail.onlineAgents} / {detail.agentCount}</dd>
          <dt style={muted}>Cost (30d)</dt><dd style={{ margin: 0 }}>{usd(detail.totalCost30d)}</dd>
        </dl>
      </div>
    </div>
  );
}

function EditOrganizationDialog({ org, onClose }: { org: PlatformOrganization; onClose(): void }) {
  const update = useMutation(api.superAdmin.updateOrganization);
  const [status, setStatus] = useState<OrgStatus>(org.status);
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    try {
      await update({ organizationId: org._id, status });
      onClose();
    } catch (e) {
      // The dialog stays open with the choice, so the save can be tried again.
      toast.error(callMessage(e, "Failed to update the organization"));
      setSaving(false);
    }
  };
  return (
    <Modal title="Edit Organization" onClose={onClose} width={420} testId="edit-org">
      <h3 style={{ margin: "0 0 4px" }}>Edit Organization</h3>
      <div style={{ ...muted, marginBottom: 12 }}>{org.name}</div>
      <label style={{ display: "grid", gap: 4, fontSize: 13 }}>
        Status
        <select style={input} value={status} onChange={(e) => setStatus(e.target.value as OrgStatus)}>
          {orgStatuses.map((s) => <option key={s.status} value={s.status}>{s.label}</option>)}
        </select>
      </label>
      <div style={{ display: "flex", gap: 8, justifyContent: "flex-end", marginTop: 16 }}>
        <button type="button" style={secondary} onClick={onClose}>Cancel</button>
        <button type="button" style={primary} disabled={saving} onClick={() => void save()}>Save Changes</button>
      </div>
    </Modal>
  );
}
