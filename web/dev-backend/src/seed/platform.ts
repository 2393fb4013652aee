import { minute, type SeedContext } from "./context";

const day = 24 * 60 * minute;

// The platform beyond "Northwind Labs": customer organisations in every
// status, one of twelve members, their people and their audit history. Only
// people and audit entries: the other organisations have no agents, tasks or
// costs, so nothing the Northwind pages count changes.

interface OrgSeed {
  name: string;
  slug: string;
  status: "active" | "suspended" | "cancelled";
  age: number;
  people: Array<[name: string, role: string, status?: string]>;
  audit: Array<[action: string, description: string, age: number]>;
}

const orgs: OrgSeed[] = [
  {
    name: "Globex Analytics",
    slug: "globex",
    status: "active",
    age: 120 * day,
    people: [
      ["Grace Hopper", "owner"],
      ["Alan Turing", "admin"],
      ["Ada Lovelace", "member"],
      ["Edsger Dijkstra", "member"],
      ["Barbara Liskov", "member"],
      ["Donald Knuth", "member"],
      ["Frances Allen", "member"],
      ["Ken Thompson", "member"],
      ["Margaret Hamilton", "viewer"],
      ["Niklaus Wirth", "viewer"],
      ["Radia Perlman", "member", "invited"],
      ["Tony Hoare", "member", "suspended"],
    ],
    audit: [
      ["member_invited", "Invited Radia Perlman (radia@globex.test) as member", 3 * 60 * minute],
      ["member_role_changed", "Changed Alan Turing's role from member to admin", 9 * day],
    ],
  },
  {
    name: "Initech Retail",
    slug: "initech",
    status: "suspended",
    age: 200 * day,
    people: [
      ["Bill Lumbergh", "owner"],
      ["Peter Gibbons", "member"],
      ["Milton Waddams", "viewer", "invited"],
    ],
    audit: [["org_settings_updated", "Updated the organization's allowed domains", 15 * day]],
  },
  {
    name: "Umbrella Studio",
    slug: "umbrella",
    status: "cancelled",
    age: 300 * day,
    people: [
      ["Alice Abernathy", "owner"],
      ["Carlos Oliveira", "admin"],
    ],
    audit: [["member_removed", "Removed Jill Valentine (jill@umbrella.test)", 25 * day]],
  },
];

const emailOf = (name: string, slug: string) => `${name.split(" ")[0]!.toLowerCase()}@${slug}.test`;

export function seedPlatform({ db, organizationId: northwind, people, now }: SeedContext): void {
  db.patch("organizations", northwind, { createdAt: now - 400 * day });
  // When the Northwind people last signed in; the viewer never has.
  const logins: Array<[string, number]> = [
    [people.owner, 20 * minute],
    [people.admin, 2 * 60 * minute],
    [people.member, 3 * day],
  ];
  for (const [id, ago] of logins) db.patch("users", id, { lastLoginAt: now - ago });

  for (const o of orgs) {
    const organizationId = db.insert("organizations", { name: o.name, slug: o.slug, status: o.status, onboardingCompleted: true, createdAt: now - o.age });
    o.people.forEach(([name, role, status = "active"], i) => {
      db.insert("users", {
        name,
        email: emailOf(name, o.slug),
        role,
        status,
        isSuperAdmin: false,
        organizationId,
        preferences: {},
        ...(status === "invited" ? {} : { lastLoginAt: now - (i + 1) * 7 * 60 * minute - o.age / 100 }),
      });
    });
    const [ownerName] = o.people[0]!;
    for (const [action, description, age] of o.audit) {
      db.insert("auditLogs", { organizationId, userName: ownerName, userEmail: emailOf(ownerName, o.slug), action, description, timestamp: now - age });
    }
  }
}
