import { bitbucketAccount, apiKeyAccepted, catalogueEntry, syncedPerRun } from "../standins/integrationCatalogue";
import { boolean, id, oneOf, optional, text } from "./args";
import { configOf, holdsCredential, integrationNamed, recordSyncRun } from "./integrations";
import { action, defineModule, orgDoc, requireOrg, type Ctx } from "./registry";

// Calls to the outside services behind the integrations, answered by the
// stand-ins: the key test, the Linear and HubSpot syncs (each writing a
// sync-log run), the Bitbucket repository cache and linking a repository to
// a project.

/** The caller's organisation, which must be the one named. */
function ownOrganization(ctx: Ctx, organizationId: string): string {
  const own = requireOrg(ctx);
  if (organizationId !== own) throw new Error("Not authorized for this organization");
  return own;
}

function syncFrom(ctx: Ctx, name: "linear" | "hubspot", what: string) {
  const doc = integrationNamed(ctx, name);
  const displayName = String(doc.displayName);
  if (!holdsCredential(ctx, doc)) return { success: false, message: `${displayName} is not connected: no API key or token stored` };
  const count = syncedPerRun[name];
  recordSyncRun(ctx, doc, { status: "success", itemsSynced: count, itemsFailed: 0, duration: 1840 });
  return { success: true, message: `Synced ${count} ${what} from ${displayName}` };
}

export const syncActions = defineModule("syncActions", {
  // The key as given, spaces included, against the stand-in's fixed rule; nothing is stored.
  testConnection: action({
    args: { integrationName: text, apiKey: text },
    handler(ctx, args) {
      requireOrg(ctx);
      const displayName = catalogueEntry(args.integrationName)?.displayName ?? args.integrationName;
      return apiKeyAccepted(args.apiKey)
        ? { success: true, message: `Connected to ${displayName}` }
        : { success: false, message: `${displayName} rejected the API key` };
    },
  }),

  syncLinear: action({
    args: { organizationId: id("organizations") },
    handler(ctx, args) {
      ownOrganization(ctx, args.organizationId);
      return syncFrom(ctx, "linear", "issues");
    },
  }),

  syncHubspot: action({
    args: { objectType: oneOf("contacts"), organizationId: id("organizations") },
    handler(ctx, args) {
      ownOrganization(ctx, args.organizationId);
      return syncFrom(ctx, "hubspot", "contacts");
    },
  }),

  refreshBitbucketRepoCache: action({
    args: { organizationId: id("organizations") },
    handler(ctx, args) {
      ownOrganization(ctx, args.organizationId);
      const doc = integrationNamed(ctx, "bitbucket");
      if (!holdsCredential(ctx, doc)) throw new Error("Bitbucket is not connected");
      ctx.db.patch("integrations", doc._id, {
        config: {
          ...configOf(doc),
          cachedWorkspaces: bitbucketAccount.workspaces,
          cachedRepos: bitbucketAccount.repos,
          repoCacheUpdatedAt: Date.now(),
        },
      });
      return null;
    },
  }),

  // Links to the project given, or creates one named `newProjectName`.
  linkBitbucketRepo: action({
    args: {
      organizationId: id("organizations"),
      workspace: text,
      repoSlug: text,
      repoFullName: text,
      cloneUrl: text,
      defaultBranch: text,
      language: optional(text),
      isPrivate: boolean,
      htmlUrl: text,
      localPath: optional(text),
      projectId: optional(id("projects")),
      newProjectName: optional(text),
    },
    handler(ctx, args) {
      const organizationId = ownOrganization(ctx, args.organizationId);
      const externalRepo = {
        provider: "bitbucket",
        workspace: args.workspace,
        repoSlug: args.repoSlug,
        fullName: args.repoFullName,
        htmlUrl: args.htmlUrl,
        isPrivate: args.isPrivate,
        language: args.language,
      };
      const fields = { repoUrl: args.cloneUrl, defaultBranch: args.defaultBranch, localPath: args.localPath, externalRepo };
      if (args.projectId !== undefined) {
        orgDoc(ctx, "projects", args.projectId);
        ctx.db.patch("projects", args.projectId, fields);
        return { projectId: args.projectId };
      }
      const name = args.newProjectName?.trim();
      if (!name) throw new Error("A new project needs a name");
      const projectId = ctx.db.insert("projects", { organizationId, name, slug: args.repoSlug, devicePaths: [], ...fields });
      return { projectId };
    },
  }),
});
