import { TeamMembers } from "./team/TeamMembers";

// The "team" tab: the organisation's members.
export default function TeamManagement() {
  return (
    <div data-testid="page-team">
      <TeamMembers />
    </div>
  );
}
