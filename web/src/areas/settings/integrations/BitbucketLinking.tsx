import { useState } from "react";
import { api, type Integration, runCall, useAction, useQuery, useCall, useSignedInArgs } from "../../../frame/backend";
import { Button, Select } from "../../../frame/design";
import { linkArgs, linkedProject, NEW_PROJECT, reposOf } from "./model";
import type { PageMessage } from "./useIntegrations";
import { useLocalRepos } from "./useLocalRepos";

/** Bitbucket's repositories by workspace, each linked to a project or ready to link, with its local clone when found. */
export function BitbucketLinking({ integration, onMessage }: { integration: Integration; onMessage: (m: PageMessage) => void }) {
  const refresh = useAction(api.syncActions.refreshBitbucketRepoCache);
  const link = useAction(api.syncActions.linkBitbucketRepo);
  const projects = useQuery(api.projects.list, useSignedInArgs({ activeOnly: true }));
  const { busy: refreshing, run } = useCall();
  const [workspace, setWorkspace] = useState("");
  const [choice, setChoice] = useState<Record<string, string>>({});
  const [linking, setLinking] = useState<string | null>(null);

  const workspaces = integration.config?.cachedWorkspaces ?? [];
  const repos = reposOf(integration, workspace);
  const folders = useLocalRepos(workspace, repos);
  const updatedAt = integration.config?.repoCacheUpdatedAt;

  const doRefresh = () =>
    run(() => refresh({ organizationId: integration.organizationId }), {
      fallback: "Something went wrong",
      shown: (m) => `Refresh failed: ${m}`,
      success: "Repos refreshed",
    });

  const doLink = async (slug: string) => {
    const repo = repos.find((r) => r.slug === slug);
    if (!repo) return;
    setLinking(slug);
    // The outcome goes to the page's message line.
    const linked = await runCall(() => link(linkArgs(integration.organizationId, workspace, repo, folders[slug], choice[slug] ?? NEW_PROJECT)), {
      fallback: "Something went wrong",
      quiet: true,
    });
    setLinking(null);
    onMessage(linked.ok ? { text: `Linked ${repo.name} successfully`, error: false } : { text: `Failed to link: ${linked.message}`, error: true });
  };

  return (
    <section className="ig-card ig-col-10" aria-label="Repository Linking">
      <div className="ig-head">
        <h3 className="ig-heading">Repository Linking</h3>
        {updatedAt !== undefined && <span className="ig-muted">Synced {new Date(updatedAt).toLocaleString()}</span>}
        <Button className="ig-push" busy={refreshing} busyLabel="Syncing..." onClick={() => void doRefresh()}>
          Refresh
        </Button>
      </div>
      {workspaces.length === 0 ? (
        <div className="ig-muted">{refreshing ? "Syncing repositories..." : "No cached repos yet — click Refresh to sync from Bitbucket"}</div>
      ) : (
        <Select
          label="Workspace"
          fieldClassName="ig-inline"
          value={workspace}
          onChange={(e) => setWorkspace(e.target.value)}
          options={[{ value: "", label: "Select a workspace..." }, ...workspaces.map((w) => ({ value: w.slug, label: `${w.name} (${w.slug})` }))]}
        />
      )}
      {workspace !== "" && repos.length === 0 && <div className="ig-muted">No repositories found in this workspace</div>}
      {repos.length > 0 && (
        <ul className="ig-repo-list">
          {repos.map((repo) => {
            const project = linkedProject(projects, workspace, repo.slug);
            const folder = folders[repo.slug];
            return (
              <li key={repo.slug} data-testid={`repo-${repo.slug}`} className="ig-repo">
                <div className="ig-repo-info">
                  <div className="ig-repo-name">
                    {repo.name}
                    {repo.language && <span className="ig-caption">{repo.language}</span>}
                    {repo.isPrivate && <span className="ig-caption">Private</span>}
                    {folder && <span className="ig-caption ig-good">Local</span>}
                  </div>
                  <div className="ig-muted">{repo.fullName}</div>
                  {folder && <div className="ig-muted ig-mono">{folder}</div>}
                </div>
                <div className="ig-repo-tools">
                  {project ? (
                    <span className="ig-text">Linked to {project.name}</span>
                  ) : (
                    <>
                      <Select
                        label={`Project for ${repo.name}`}
                        hideLabel
                        value={choice[repo.slug] ?? NEW_PROJECT}
                        onChange={(e) => setChoice((c) => ({ ...c, [repo.slug]: e.target.value }))}
                        options={[{ value: NEW_PROJECT, label: "+ Create New Project" }, ...(projects ?? []).map((p) => ({ value: p._id, label: p.name }))]}
                      />
                      <Button kind="primary" busy={linking === repo.slug} busyLabel="..." onClick={() => void doLink(repo.slug)}>
                        Link
                      </Button>
                    </>
                  )}
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
