import type { Integration } from "../../../../frame/backend";

// Records for the page's component tests.

export const integrationRecord = (name: string, over: Partial<Integration> = {}): Integration => ({
  _id: `in-${name}`,
  _creationTime: 0,
  name,
  displayName: name[0]!.toUpperCase() + name.slice(1),
  description: `${name} description`,
  icon: "•",
  status: "disconnected",
  organizationId: "org1",
  itemsCount: 0,
  config: { autoSync: false, syncInterval: 15 },
  syncRules: [],
  ...over,
});

export const bitbucketRecord = (over: Partial<Integration> = {}) =>
  integrationRecord("bitbucket", {
    status: "connected",
    config: {
      hasAccessToken: true,
      cachedWorkspaces: [
        { slug: "northwind", name: "Northwind" },
        { slug: "labs", name: "Labs" },
      ],
      cachedRepos: {
        northwind: ["storefront-web", "billing-api", "data-pipeline"].map((slug) => ({
          slug,
          name: slug.replace("-", " "),
          fullName: `northwind/${slug}`,
          cloneUrl: `https://bitbucket.org/northwind/${slug}.git`,
          defaultBranch: "main",
          language: "TypeScript",
          isPrivate: true,
          htmlUrl: `https://bitbucket.org/northwind/${slug}`,
        })),
        labs: [],
      },
    },
    ...over,
  });
