import { minute, type SeedContext } from "./context";

const hour = 60 * minute;
const day = 24 * hour;

/** The administrative history of "Northwind Labs": every kind once, over five weeks, and one kind the pages do not know. */
export function seedAuditLogs({ db, organizationId, people, now }: SeedContext): void {
  const olivia = { userId: people.owner, userName: "Olivia Owner", userEmail: "olivia@northwind.test" };
  const adam = { userId: people.admin, userName: "Adam Admin", userEmail: "adam@northwind.test" };
  const entries = [
    { by: adam, action: "budget_updated", description: "Set the daily budget to $25.00", age: 40 * minute },
    { by: olivia, action: "approval_responded", description: 'Approved the plan for "Checkout times out under load"', age: 5 * hour },
    { by: adam, action: "member_role_changed", description: "Changed Victor Viewer's role from member to viewer", age: 2 * day },
    { by: olivia, action: "org_settings_updated", description: "Allowed the domain northwind.test", age: 4 * day },
    { by: olivia, action: "api_key_rotated", description: "Rotated the workspace API key", age: 6 * day },
    { by: adam, action: "member_invited", description: "Invited Mia Member (mia@northwind.test) as member", age: 12 * day },
    { by: olivia, action: "member_removed", description: "Removed Sam Contractor (sam@northwind.test)", age: 20 * day },
    { by: olivia, action: "member_invited", description: "Invited Adam Admin (adam@northwind.test) as admin", age: 45 * day },
  ];
  for (const e of entries) {
    db.insert("auditLogs", { organizationId, ...e.by, action: e.action, description: e.description, timestamp: now - e.age });
  }
}
