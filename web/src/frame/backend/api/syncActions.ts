import { action } from "./reference";
import type { Id } from "./records";

export interface SyncResult {
  success: boolean;
  message: string;
}

export type LinkBitbucketRepoArgs = {
  organizationId: Id;
  workspace: string;
  repoSlug: string;
  repoFullName: string;
  cloneUrl: string;
  defaultBranch: string;
  language?: string;
  isPrivate: boolean;
  htmlUrl: string;
  /** The local clone's folder, when one was found. */
  localPath?: string;
  /** An existing project to link; left out to create one named `newProjectName`. */
  projectId?: Id;
  newProjectName?: string;
};

export const syncActions = {
  testConnection: action<{ integrationName: string; apiKey: string }, SyncResult>("syncActions:testConnection"),
  syncLinear: action<{ organizationId: Id }, SyncResult>("syncActions:syncLinear"),
  syncHubspot: action<{ objectType: "contacts"; organizationId: Id }, SyncResult>("syncActions:syncHubspot"),
  refreshBitbucketRepoCache: action<{ organizationId: Id }, null>("syncActions:refreshBitbucketRepoCache"),
  linkBitbucketRepo: action<LinkBitbucketRepoArgs, { projectId: Id }>("syncActions:linkBitbucketRepo"),
};
