import type { SeedContext } from "./context";

/** Two mission rooms with research, implement and review roles. */
export function seedTeamTemplates({ db, organizationId }: SeedContext): void {
  db.insert("teamTemplates", {
    organizationId,
    templateId: "feature-squad",
    name: "Feature squad",
    emoji: "🚀",
    blurb: "Research, build and review one feature end to end",
    roles: [
      { agentId: "rhea", title: "Research" },
      { agentId: "kavi", title: "Implement" },
      { agentId: "sol", title: "Review" },
    ],
  });
  db.insert("teamTemplates", {
    organizationId,
    templateId: "bug-hunt",
    name: "Bug hunt",
    emoji: "🐛",
    blurb: "Reproduce, fix and verify a reported bug",
    roles: [
      { agentId: "juno", title: "Reproduce" },
      { agentId: "kavi", title: "Fix" },
    ],
  });
}
