// The organisation's members: the invite form for owners and admins, and the
// member table with role choices and removal on the rows they may change.
import { useState } from "react";
import { api, type CurrentUser, type InvitableRole, type TeamMember, runCall, useAction, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, Select, TextField, type TableColumn, askToConfirm } from "../../../frame/design";
import { TableCard } from "./TableCard";
import {
  capitalized,
  emptyInvite,
  invitation,
  managesMembers,
  memberBadge,
  memberName,
  memberRoles,
  removeQuestion,
  roleDescriptions,
  roleOf,
  rowEditable,
  statusOf,
  statusTone,
  type InviteForm,
} from "./teamModel";
import "./team.css";

export function TeamMembers() {
  const me = useQuery(api.users.me, {});
  const members = useQuery(api.users.listTeamMembers, {});
  const manages = managesMembers(me);
  const [open, setOpen] = useState(false);
  // Kept here so that Cancel closes the form without losing what was typed.
  const [form, setForm] = useState<InviteForm>(emptyInvite);

  return (
    <div className="tm-page">
      <div className="tm-head">
        <div>
          <h2>Team Members</h2>
          <div className="tm-muted">{me?.organization?.name || "Your organization"}</div>
        </div>
        {manages && (
          <Button kind="primary" className="tm-primary" onClick={() => setOpen(true)}>
            Invite Member
          </Button>
        )}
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
  const { busy: sending, run } = useCall();
  const set = (fields: Partial<InviteForm>) => setForm((f) => ({ ...f, ...fields }));

  const send = async () => {
    const sent = invitation(form, me);
    if (!sent) return;
    setError(null);
    const invited = await run(() => inviteMember(sent.member), { fallback: "Failed to invite member", quiet: true });
    if (!invited.ok) {
      setError(invited.message);
      return;
    }
    // The member is listed already; the mail goes on its own and a failure is reported, not waited for.
    void runCall(() => sendInviteEmail(sent.mail), { fallback: "Something went wrong", shown: (m) => `Invitation e-mail not sent: ${m}` });
    setForm(() => emptyInvite);
    onClose();
  };
  const cancel = () => {
    setError(null);
    onClose();
  };

  return (
    <form
      className="tm-card tm-form"
      aria-label="Invite a New Member"
      onSubmit={(e) => {
        e.preventDefault();
        void send();
      }}
    >
      <h3>Invite a New Member</h3>
      <div className="tm-fields">
        <TextField label="Name" required value={form.name} placeholder="Jane Cooper" onChange={(e) => set({ name: e.target.value })} />
        <TextField label="Email" required type="email" value={form.email} placeholder="jane@company.com" onChange={(e) => set({ email: e.target.value })} />
        <Select
          label="Role"
          value={form.role}
          onChange={(e) => set({ role: e.target.value as InvitableRole })}
          options={roleDescriptions.map((r) => ({ value: r.role, label: r.label }))}
        />
      </div>
      {error && (
        <div role="alert" className="tm-error">
          {error}
        </div>
      )}
      <div className="tm-buttons">
        <Button kind="primary" className="tm-primary" type="submit" busy={sending} busyLabel="Sending...">
          Send Invite
        </Button>
        <Button onClick={cancel}>Cancel</Button>
      </div>
    </form>
  );
}

function MemberTable({ members, me, manages }: { members: TeamMember[] | undefined; me: CurrentUser | null | undefined; manages: boolean }) {
  const columns: TableColumn<TeamMember>[] = [
    { key: "member", header: "Member", cell: (m) => <MemberCell member={m} me={me} /> },
    { key: "role", header: "Role", cell: (m) => <RoleCell member={m} me={me} /> },
    {
      key: "status",
      header: "Status",
      cell: (m) => (
        <span className="tm-pill" data-tone={statusTone(statusOf(m))}>
          {capitalized(statusOf(m))}
        </span>
      ),
    },
    ...(manages ? [{ key: "actions", header: "Actions", cell: (m: TeamMember) => rowEditable(m, me) && <RemoveButton member={m} /> }] : []),
  ];
  // While the list loads the table stands there with its header only.
  return (
    <TableCard
      label="Team members"
      columns={columns}
      rows={members}
      rowKey={(m) => m._id}
      rowAttributes={(m) => ({ "data-testid": "team-row", "aria-label": m.email })}
      empty="No team members yet. Invite someone to get started."
    />
  );
}

function MemberCell({ member, me }: { member: TeamMember; me: CurrentUser | null | undefined }) {
  return (
    <div className="tm-person">
      <span className="tm-badge" aria-hidden="true">
        {memberBadge(member)}
      </span>
      <div>
        <div className="tm-name">
          {memberName(member)}
          {member._id === me?._id && <span className="tm-muted tm-you">(you)</span>}
        </div>
        <div className="tm-muted">{member.email}</div>
      </div>
    </div>
  );
}

function RoleCell({ member, me }: { member: TeamMember; me: CurrentUser | null | undefined }) {
  const updateRole = useMutation(api.users.updateMemberRole);
  const { busy, run } = useCall();
  if (!rowEditable(member, me)) return <>{capitalized(roleOf(member))}</>;
  // The choice shows the role the back end holds; a refused change springs back on its own.
  return (
    <Select
      label={`Role of ${memberName(member)}`}
      hideLabel
      value={roleOf(member)}
      disabled={busy}
      onChange={(e) => void run(() => updateRole({ memberId: member._id, role: e.target.value as InvitableRole }), { fallback: "Failed to update role" })}
      options={memberRoles.map((r) => ({ value: r.role, label: r.label }))}
    />
  );
}

function RemoveButton({ member }: { member: TeamMember }) {
  const removeMember = useMutation(api.users.removeMember);
  // Stays busy after a removal: the row leaves the list.
  const [removing, setRemoving] = useState(false);
  const remove = async () => {
    if (!(await askToConfirm(removeQuestion(member)))) return;
    setRemoving(true);
    const removed = await runCall(() => removeMember({ memberId: member._id }), { fallback: "Failed to remove member" });
    if (!removed.ok) setRemoving(false);
  };
  return (
    <Button kind="danger" className="tm-remove" busy={removing} busyLabel="Removing..." onClick={() => void remove()}>
      Remove
    </Button>
  );
}
