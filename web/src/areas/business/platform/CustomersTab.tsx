// Every customer organisation: search, status filter, an expandable detail row and the status dialog.
import { useState } from "react";
import { api, type OrgStatus, type PlatformOrganization, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Dialog, Select, TextField, type TableColumn } from "../../../frame/design";
import { usd } from "../admin/adminModel";
import { TableCard } from "../team/TableCard";
import { capitalized } from "../team/teamModel";
import "../team/team.css";
import { agentsCell, detailMembers, initialOf, localDate, orgFilters, orgListArgs, orgStatuses, orgTone, type OrgFilter } from "./platformModel";

export function CustomersTab() {
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<OrgFilter>("all");
  const [expanded, setExpanded] = useState<string | null>(null);
  const [editing, setEditing] = useState<PlatformOrganization | null>(null);
  const orgs = useQuery(api.superAdmin.listOrganizations, orgListArgs(search, filter));

  const columns: TableColumn<PlatformOrganization>[] = [
    { key: "name", header: "Organization", cell: (o) => <span className="tm-name">{o.name}</span> },
    {
      key: "status",
      header: "Status",
      cell: (o) => (
        <span className="tm-pill" data-tone={orgTone(o.status)}>
          {capitalized(o.status)}
        </span>
      ),
    },
    { key: "members", header: "Members", cell: (o) => o.memberCount },
    {
      key: "agents",
      header: "Agents",
      cell: (o) => {
        const agents = agentsCell(o);
        return (
          <>
            {agents.online !== null && <strong className="tm-online">{agents.online}</strong>}
            {agents.total}
          </>
        );
      },
    },
    { key: "cost", header: "Cost/mo", cell: (o) => usd(o.usage?.costThisMonth) },
    { key: "created", header: "Created", cell: (o) => localDate(o.createdAt) },
    {
      key: "actions",
      header: "Actions",
      cell: (o) => (
        <Button
          className="tm-secondary tm-remove"
          onClick={(e) => {
            e.stopPropagation();
            setEditing(o);
          }}
        >
          Edit
        </Button>
      ),
    },
  ];

  return (
    <div className="tm-tab">
      <div className="tm-toolbar">
        <TextField
          label="Search organizations"
          hideLabel
          className="tm-search"
          placeholder="Search organizations..."
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <div role="group" aria-label="Status filter" className="tm-choices">
          {orgFilters.map((f) => (
            <Button key={f.filter} className="tm-toggle" aria-pressed={filter === f.filter} onClick={() => setFilter(f.filter)}>
              {f.label}
            </Button>
          ))}
        </div>
      </div>
      <TableCard
        label="Organizations"
        columns={columns}
        rows={orgs}
        loading="Loading..."
        empty="No organizations found"
        rowKey={(o) => o._id}
        rowAttributes={(o) => ({
          "data-testid": "org-row",
          "aria-label": o.name,
          "aria-expanded": expanded === o._id,
          onClick: () => setExpanded(expanded === o._id ? null : o._id),
        })}
        detail={(o) => expanded === o._id && <OrganizationDetailPanel organizationId={o._id} />}
      />
      {editing && <EditOrganizationDialog org={editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

function OrganizationDetailPanel({ organizationId }: { organizationId: string }) {
  const detail = useQuery(api.superAdmin.getOrganizationDetail, { organizationId });
  if (!detail) return <div className="tm-muted">Loading details...</div>;
  const { heading, shown } = detailMembers(detail.members);
  return (
    <div data-testid="org-detail" className="tm-detail">
      <div>
        <h4>{heading}</h4>
        <ul>
          {shown.map((m) => (
            <li key={m._id} data-testid="org-member">
              <span className="tm-badge tm-badge-small" aria-hidden="true">
                {initialOf(m)}
              </span>
              <span>{m.name || m.email}</span>
              <span className="tm-muted">{m.role}</span>
            </li>
          ))}
        </ul>
      </div>
      <div>
        <h4>Usage</h4>
        <dl>
          <dt className="tm-muted">Active Tasks</dt>
          <dd>{detail.activeTasks}</dd>
          <dt className="tm-muted">Total Tasks</dt>
          <dd>{detail.taskCount}</dd>
          <dt className="tm-muted">Agents</dt>
          <dd>
            {detail.onlineAgents} / {detail.agentCount}
          </dd>
          <dt className="tm-muted">Cost (30d)</dt>
          <dd>{usd(detail.totalCost30d)}</dd>
        </dl>
      </div>
    </div>
  );
}

function EditOrganizationDialog({ org, onClose }: { org: PlatformOrganization; onClose(): void }) {
  const update = useMutation(api.superAdmin.updateOrganization);
  const [status, setStatus] = useState<OrgStatus>(org.status);
  const { busy: saving, run } = useCall();
  const save = async () => {
    const saved = await run(() => update({ organizationId: org._id, status }), { fallback: "Failed to update the organization" });
    // On failure the dialog stays open with the choice, so the save can be tried again.
    if (saved.ok) onClose();
  };
  return (
    <Dialog bare title="Edit Organization" onClose={onClose} width={420} testId="edit-org" className="tm-dialog">
      <h3>Edit Organization</h3>
      <div className="tm-muted tm-dialog-name">{org.name}</div>
      <Select
        label="Status"
        value={status}
        onChange={(e) => setStatus(e.target.value as OrgStatus)}
        options={orgStatuses.map((s) => ({ value: s.status, label: s.label }))}
      />
      <div className="tm-dialog-buttons">
        <Button className="tm-secondary" onClick={onClose}>
          Cancel
        </Button>
        <Button className="tm-primary" busy={saving} onClick={() => void save()}>
          Save Changes
        </Button>
      </div>
    </Dialog>
  );
}
