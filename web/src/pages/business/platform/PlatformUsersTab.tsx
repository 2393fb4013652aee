// Every user of the platform, with role, status and super-admin changes.
import { useState } from "react";
import { toast } from "sonner";
import { api, type MemberStatus, type PlatformUser, type PlatformUserChange, type UserRole } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { TableCard } from "../team/TableCard";
import { badge, input, pill, secondary, td } from "../team/tableStyles";
import { muted } from "../usage/ui";
import { initialOf, localDate, statusToggle, userListArgs, userRoles, userStatuses } from "./platformModel";

const small = { ...secondary, padding: "4px 9px", fontSize: 12 };

export function PlatformUsersTab() {
  const [search, setSearch] = useState("");
  const [role, setRole] = useState<UserRole | "">("");
  const [status, setStatus] = useState<MemberStatus | "">("");
  const users = useQuery(api.superAdmin.listAllUsers, userListArgs(search, role, status));
  const me = useQuery(api.users.me, {});
  const updateUser = useMutation(api.superAdmin.updateUser);

  const change = (c: PlatformUserChange) => {
    updateUser(c).catch((e: unknown) => toast.error(callMessage(e, "Failed to update the user")));
  };
  const flip = (u: PlatformUser) => {
    const revokingOwn = u.isSuperAdmin === true && u._id === me?._id;
    if (revokingOwn && !window.confirm("Revoke your own super admin access? You will no longer see the platform page.")) return;
    change({ userId: u._id, isSuperAdmin: !u.isSuperAdmin });
  };

  return (
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "flex", gap: 10, flexWrap: "wrap" }}>
        <input style={{ ...input, minWidth: 260 }} aria-label="Search users" placeholder="Search by name or email..." value={search} onChange={(e) => setSearch(e.target.value)} />
        <select style={input} aria-label="Role filter" value={role} onChange={(e) => setRole(e.target.value as UserRole | "")}>
          <option value="">All Roles</option>
          {userRoles.map((r) => <option key={r.role} value={r.role}>{r.label}</option>)}
        </select>
        <select style={input} aria-label="Status filter" value={status} onChange={(e) => setStatus(e.target.value as MemberStatus | "")}>
          <option value="">All Statuses</option>
          {userStatuses.map((s) => <option key={s.status} value={s.status}>{s.label}</option>)}
        </select>
      </div>
      <TableCard rows={users} loading="Loading..." empty="No users found" label="Platform users" headers={["User", "Organization", "Role", "Status", "Super Admin", "Last Login", "Actions"]}>
        {(rows) =>
          rows.map((u) => {
            const toggleStatus = statusToggle(u);
            return (
              <tr key={u._id} data-testid="platform-user" aria-label={u.email}>
                <td style={td}>
                  <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
                    <span style={badge} aria-hidden="true">{initialOf(u)}</span>
                    <div>
                      <div style={{ fontWeight: 600 }}>{u.name || "Unnamed"}</div>
                      <div style={muted}>{u.email}</div>
                    </div>
                  </div>
                </td>
                <td style={td}>{u.orgName || "No org"}</td>
                <td style={td}>
                  <select style={input} aria-label={`Role of ${u.email ?? u._id}`} value={u.role ?? ""} onChange={(e) => change({ userId: u._id, role: e.target.value as UserRole })}>
                    {u.role === undefined && <option value="" disabled>—</option>}
                    {userRoles.map((r) => <option key={r.role} value={r.role}>{r.label}</option>)}
                  </select>
                </td>
                <td style={td}>{u.status ?? "unknown"}</td>
                <td style={td}>{u.isSuperAdmin && <span style={pill("blue")}>Super Admin</span>}</td>
                <td style={td}>{localDate(u.lastLoginAt) ?? "Never"}</td>
                <td style={{ ...td, whiteSpace: "nowrap" }}>
                  <button type="button" style={{ ...small, marginRight: 6, ...(toggleStatus.status === "suspended" ? { color: palette.coral } : {}) }} onClick={() => change({ userId: u._id, status: toggleStatus.status })}>
                    {toggleStatus.label}
                  </button>
                  <button type="button" style={small} title={u.isSuperAdmin ? "Revoke Super Admin" : "Grant Super Admin"} onClick={() => flip(u)}>
                    {u.isSuperAdmin ? "Revoke SA" : "Grant SA"}
                  </button>
                </td>
              </tr>
            );
          })
        }
      </TableCard>
    </div>
  );
}
