import type { SeedContext } from "./context";
import type { Store } from "../store";

const projectRows: Array<[string, string]> = [
  ["Storefront", "storefront"],
  ["Billing Service", "billing-service"],
];

/** Answers the projects' ids by slug. */
export function seedProjects(db: Store, organizationId: string): Record<string, string> {
  const ids: Record<string, string> = {};
  for (const [name, slug] of projectRows) {
    ids[slug] = db.insert("projects", {
      organizationId,
      name,
      slug,
      repoUrl: `https://github.com/northwind/${slug}.git`,
      defaultBranch: "main",
      devicePaths: {},
    });
  }
  return ids;
}

// The task board's dialogs: project kinds, and an archived project that active lists leave out.
export function seedProjectKinds({ db, organizationId, projects }: SeedContext): void {
  db.patch("projects", projects.storefront!, { projectType: "web", isActive: true });
  db.patch("projects", projects["billing-service"]!, { projectType: "service", isActive: true });
  db.insert("projects", {
    organizationId,
    name: "Legacy Admin",
    slug: "legacy-admin",
    repoUrl: "https://github.com/northwind/legacy-admin.git",
    defaultBranch: "master",
    devicePaths: {},
    projectType: "web",
    isActive: false,
  });
}
