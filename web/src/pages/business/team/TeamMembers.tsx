// The organisation's members: the invite form for owners and admins, and the
// member table with role choices and removal on the rows they may change.
import { useState } from "react";
import { toast } from "sonner";
import { api, type CurrentUser, type InvitableRole, type TeamMember } from "../../../frame/backend/api";
import { callMessage } from "../../../frame/backend/callMessage";
import { useAction, useMutation, useQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import { card, muted } from "../usage/ui";
import { TableCard } from "./TableCard";
import { badge, danger, input, pill, primary, secondary, td } from "./tableStyles";
import {
  capitalized, emptyInvite, invitation, managesMembers, memberBadge, memberName, memberRoles, removeQuestion, roleDescriptions, roleOf, rowEditable, statusOf, statusTone,
  type InviteForm,
} from "./teamModel";

export function TeamMembers() {
  const me = useQuery(api.users.me, {});
  const members = useQuery(api.users.listTeamMembers, {});
  const manages = managesMembers(me);
  const [open, setOpen] = useState(false);
  // Kept here so that Cancel closes the form without losing what was typed.
  const [form, setForm] = useState<InviteForm>(emptyInvite);

  return (
    <div style={{ display: "grid", gap: 16, color: themeVar("fg") }}>
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "flex-end", gap: 12 }}>
        <div>
          <h2 style={{ margin: 0, fontSize: 20 }}>Team Members</h2>
          <div style={muted}>{me?.organization?.name || "Your organization"}</div>
        </div>
        {manages && <button type="button" style={primary} onClick={() => setOpen(true)}>Invite Member</button>}
      </div>
      {manages && open && <InviteMemberForm me={me} form={form} setForm={setForm} onClose={() => setOpen(false)} />}
      <MemberTable members={members} me={me} manages={manages} />
    </div>
  );
}

interface FormProps {
  me: CurrentUser | null | undefined;
  form: InviteForm;
  setForm(update: (f: InviteForm) => InviteForm): void;
  onClose(): void;
}

function InviteMemberForm({ me, form, setForm, onClose }: FormProps) {
  const inviteMember = useMutation(api.users.inviteMember);
  const sendInviteEmail = useAction(api.actions.sendInviteEmail.sendInviteEmail);
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);
  const set = (fields: Partial<InviteForm>) => setForm((f) => ({ ...f, ...fields }));

  const send = async () => {
    const sent = invitation(form, me);
    if (!sent) return;
    setError(null);
    setSending(true);
    try {
      await inviteMember(sent.member);
    } catch (e) {
      setError(callMessage(e, "Failed to invite member"));
      setSending(false);
      return;
    }
    // The member is listed already; the mail goes on its own and a failure is reported, not waited for.
    sendInviteEmail(sent.mail).catch((e: unknown) => {
      console.warn("Invitation e-mail not sent", e);
      toast.error(`Invitation e-mail not sent: ${callMessage(e)}`);
    });
    setSending(false);
    setForm(() => emptyInvite);
    onClose();
  };
  const cancel = () => {
    setError(null);
    onClose();
  };

  return (
    <form
      style={{ ...card, display: "grid", gap: 10 }}
      aria-label="Invite a New Member"
      onSubmit={(e) => {
        e.preventDefault();
        void send();
      }}
    >
      <h3 style={{ margin: 0, fontSize: 15 }}>Invite a New Member</h3>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(200px, 1fr))", gap: 10 }}>
        <label style={{ display: "grid", gap: 4, fontSize: 12 }}>
          Name
          <input style={input} required value={form.name} placeholder="Jane Cooper" onChange={(e) => set({ name: e.target.value })} />
        </label>
        <label style={{ display: "grid", gap: 4, fontSize: 12 }}>
          Email
          <input style={input} required type="email" value={form.email} placeholder="jane@company.com" onChange={(e) => set({ email: e.target.value })} />
        </label>
        <label style={{ display: "grid", gap: 4, fontSize: 12 }}>
          Role
          <select style={input} value={form.role} onChange={(e) => set({ role: e.target.value as InvitableRole })}>
            {roleDescriptions.map((r) => <option key={r.role} value={r.role}>{r.label}</option>)}
          </select>
        </label>
      </div>
      {error && <div role="alert" style={{ color: palette.coral, fontSize: 13 }}>{error}</div>}
      <div style={{ display: "flex", gap: 8 }}>
        <button type="submit" style={primary} disabled={sending}>{sending ? "Sending..." : "Send Invite"}</button>
        <button type="button" style={secondary} onClick={cancel}>Cancel</button>
      </div>
    </form>
  );
}

function MemberTable({ members, me, manages }: { members: TeamMember[] | undefined; me: CurrentUser | null | undefined; manages: boolean }) {
  return (
    <TableCard rows={members} empty="No team members yet. Invite someone to get started." label="Team members" headers={["Member", "Role", "Status", ...(manages ? ["Actions"] : [])]}>
      {(rows) => rows.map((m) => <MemberRow key={m._id} member={m} me={me} manages={manages} />)}
    </TableCard>
  );
}

function MemberRow({ member, me, manages }: { member: TeamMember; me: CurrentUser | null | undefined; manages: boolean }) {
  const updateRole = useMutation(api.users.updateMemberRole);
  const removeMember = useMutation(api.users.removeMember);
  const [changing, setChanging] = useState(false);
  const [removing, setRemoving] = useState(false);
  const editable = rowEditable(member, me);
  const status = statusOf(member);

  const choose = async (role: InvitableRole) => {
    setChanging(true);
    try {
      await updateRole({ memberId: member._id, role });
    } catch (e) {
      toast.error(callMessage(e, "Failed to update role"));
    } finally {
      setChanging(false);
    }
  };
  const remove = async () => {
    if (!window.confirm(removeQuestion(member))) return;
    setRemoving(true);
    try {
      await removeMember({ memberId: member._id });
    } catch (e) {
      toast.error(callMessage(e, "Failed to remove member"));
      setRemoving(false);
    }
  };

  return (
    <tr data-testid="team-row" aria-label={member.email}>
      <td style={td}>
        <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
          <span style={badge} aria-hidden="true">{memberBadge(member)}</span>
          <div>
            <div style={{ fontWeight: 600 }}>
              {memberName(member)}
              {member._id === me?._id && <span style={{ ...muted, marginLeft: 6 }}>(you)</span>}
            </div>
            <div style={muted}>{member.email}</div>
          </div>
        </div>
      </td>
      <td style={td}>
        {editable ? (
          // The choice shows the role the back end holds; a refused change springs back on its own.
          <select style={input} aria-label={`Role of ${memberName(member)}`} value={roleOf(member)} disabled={changing} onChange={(e) => void choose(e.target.value as InvitableRole)}>
            {memberRoles.map((r) => <option key={r.role} value={r.role}>{r.label}</option>)}
          </select>
        ) : (
          capitalized(roleOf(member))
        )}
      </td>
      <td style={td}><span style={pill(statusTone(status))}>{capitalized(status)}</span></td>
      {manages && (
        <td style={td}>
          {editable && <button type="button" style={danger} disabled={removing} onClick={() => void remove()}>{removing ? "Removing..." : "Remove"}</button>}
        </td>
      )}
    </tr>
  );
}
