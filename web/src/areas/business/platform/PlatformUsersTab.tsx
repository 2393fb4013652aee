// Every user of the platform, with role, status and super-admin changes.
import { useState } from "react";
import { api, type MemberStatus, type PlatformUser, type PlatformUserChange, type UserRole, runCall, useMutation, useQuery } from "../../../frame/backend";
import { Button, Select, TextField, type TableColumn, askToConfirm } from "../../../frame/design";
import { TableCard } from "../team/TableCard";
import "../team/team.css";
import { initialOf, localDate, statusToggle, userListArgs, userRoles, userStatuses } from "./platformModel";

const roleOptions = userRoles.map((r) => ({ value: r.role, label: r.label }));

export function PlatformUsersTab() {
  const [search, setSearch] = useState("");
  const [role, setRole] = useState<UserRole | "">("");
  const [status, setStatus] = useState<MemberStatus | "">("");
  const users = useQuery(api.superAdmin.listAllUsers, userListArgs(search, role, status));
  const me = useQuery(api.users.me, {});
  const updateUser = useMutation(api.superAdmin.updateUser);

  const change = (c: PlatformUserChange) => {
    void runCall(() => updateUser(c), { fallback: "Failed to update the user" });
  };
  const flip = async (u: PlatformUser) => {
    const revokingOwn = u.isSuperAdmin === true && u._id === me?._id;
    if (revokingOwn && !(await askToConfirm("Revoke your own super admin access? You will no longer see the platform page."))) return;
    change({ userId: u._id, isSuperAdmin: !u.isSuperAdmin });
  };

  const columns: TableColumn<PlatformUser>[] = [
    {
      key: "user",
      header: "User",
      cell: (u) => (
        <div className="tm-person tm-person-tight">
          <span className="tm-badge" aria-hidden="true">
            {initialOf(u)}
          </span>
          <div>
            <div className="tm-name">{u.name || "Unnamed"}</div>
            <div className="tm-muted">{u.email}</div>
          </div>
        </div>
      ),
    },
    { key: "org", header: "Organization", cell: (u) => u.orgName || "No org" },
    {
      key: "role",
      header: "Role",
      cell: (u) => (
        <Select
          label={`Role of ${u.email ?? u._id}`}
          hideLabel
          value={u.role ?? ""}
          onChange={(e) => change({ userId: u._id, role: e.target.value as UserRole })}
        >
          {u.role === undefined && (
            <option value="" disabled>
              —
            </option>
          )}
          {roleOptions.map((r) => (
            <option key={r.value} value={r.value}>
              {r.label}
            </option>
          ))}
        </Select>
      ),
    },
    { key: "status", header: "Status", cell: (u) => u.status ?? "unknown" },
    {
      key: "super",
      header: "Super Admin",
      cell: (u) =>
        u.isSuperAdmin && (
          <span className="tm-pill" data-tone="blue">
            Super Admin
          </span>
        ),
    },
    { key: "login", header: "Last Login", cell: (u) => localDate(u.lastLoginAt) ?? "Never" },
    {
      key: "actions",
      header: "Actions",
      cell: (u) => {
        const toggleStatus = statusToggle(u);
        return (
          <span className="tm-nowrap">
            <Button
              className="tm-secondary tm-small"
              kind={toggleStatus.status === "suspended" ? "danger" : "plain"}
              onClick={() => change({ userId: u._id, status: toggleStatus.status })}
            >
              {toggleStatus.label}
            </Button>
            <Button className="tm-secondary tm-small" title={u.isSuperAdmin ? "Revoke Super Admin" : "Grant Super Admin"} onClick={() => flip(u)}>
              {u.isSuperAdmin ? "Revoke SA" : "Grant SA"}
            </Button>
          </span>
        );
      },
    },
  ];

  return (
    <div className="tm-tab">
      <div className="tm-toolbar">
        <TextField
          label="Search users"
          hideLabel
          className="tm-search"
          placeholder="Search by name or email..."
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <Select
          label="Role filter"
          hideLabel
          value={role}
          onChange={(e) => setRole(e.target.value as UserRole | "")}
          options={[{ value: "", label: "All Roles" }, ...roleOptions]}
        />
        <Select
          label="Status filter"
          hideLabel
          value={status}
          onChange={(e) => setStatus(e.target.value as MemberStatus | "")}
          options={[{ value: "", label: "All Statuses" }, ...userStatuses.map((s) => ({ value: s.status, label: s.label }))]}
        />
      </div>
      <TableCard
        label="Platform users"
        columns={columns}
        rows={users}
        loading="Loading..."
        empty="No users found"
        rowKey={(u) => u._id}
        rowAttributes={(u) => ({ "data-testid": "platform-user", "aria-label": u.email })}
      />
    </div>
  );
}
