import { TeamMembers } from "./TeamMembers";

// The "team" tab: the organisation's members.
export default function TeamManagement() {
  return (
    <div data-testid="page-team">
      <h1 className="druvo-visually-hidden">Team</h1>
      <TeamMembers />
    </div>
  );
}
