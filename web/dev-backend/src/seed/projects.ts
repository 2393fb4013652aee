import type { Store } from "../store";

const hour = 3_600_000;

const projectRows: Array<[string, string]> = [
  ["Storefront", "storefront"],
  ["Billing Service", "billing-service"],
];

// Where the seeded computers (seed/devices.ts) keep their clones.
const oliviasLaptop = { clientId: "dev-laptop-olivia", label: "Olivia's laptop" };
const buildBox = { clientId: "build-box", label: "Build box" };

/** Answers the projects' ids by slug. */
export function seedProjects(db: Store, organizationId: string, now: number = Date.now()): Record<string, string> {
  const ids: Record<string, string> = {};
  for (const [name, slug] of projectRows) {
    ids[slug] = db.insert("projects", {
      organizationId,
      name,
      slug,
      repoUrl: `https://github.com/northwind/${slug}.git`,
      defaultBranch: "main",
      devicePaths: [],
    });
  }
  // The projects page: every state a card draws — folders on several
  // computers, an older organisation-wide folder, an inactive project, a
  // stored git status, and remotes in ssh forms.
  db.patch("projects", ids.storefront!, {
    description: "Customer-facing shop: catalogue, cart and checkout",
    projectType: "fullstack",
    techStack: ["react", "typescript", "node"],
    isActive: true,
    worktreePath: ".trees",
    devicePaths: [{ ...oliviasLaptop, localPath: "/home/olivia/dev/storefront" }],
    gitStatus: {
      isGitRepo: true,
      branch: "main",
      isDirty: false,
      ahead: 0,
      behind: 2,
      lastCommit: "Ship the redesigned checkout summary",
      lastScanned: now - 2 * hour,
      hasConflicts: false,
      conflictFiles: [],
    },
  });
  db.patch("projects", ids["billing-service"]!, {
    description: "Invoices, payment runs and the ledger API",
    projectType: "backend",
    techStack: ["go", "postgres"],
    isActive: true,
    repoUrl: "git@github.com:northwind/billing-service.git",
    devicePaths: [
      { ...oliviasLaptop, localPath: "/home/olivia/dev/billing-service" },
      { ...buildBox, localPath: "/srv/build/billing-service" },
    ],
  });
  ids["docs-site"] = db.insert("projects", {
    organizationId,
    name: "Docs Site",
    slug: "docs-site",
    description: "Public product documentation",
    repoUrl: "ssh://git@bitbucket.org/northwind/docs-site.git",
    defaultBranch: "main",
    projectType: "docs",
    techStack: ["markdown"],
    isActive: true,
    localPath: "/home/olivia/dev/docs-site",
    sourceDeviceId: oliviasLaptop.clientId,
    devicePaths: [],
  });
  ids["legacy-admin"] = db.insert("projects", {
    organizationId,
    name: "Legacy Admin",
    slug: "legacy-admin",
    description: "The old back-office, kept for reference",
    repoUrl: "https://gitlab.com/northwind/legacy-admin.git",
    defaultBranch: "master",
    projectType: "frontend",
    isActive: false,
    devicePaths: [{ ...buildBox, localPath: "." }],
  });
  return ids;
}
