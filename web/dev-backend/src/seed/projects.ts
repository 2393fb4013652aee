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
