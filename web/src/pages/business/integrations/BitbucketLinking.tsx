import { useState } from "react";
import { toast } from "sonner";
import { api, type Integration } from "../../../frame/backend/api";
import { useAction, useQuery } from "../../../frame/backend/hooks";
import { palette } from "../../../frame/design";
import { linkArgs, linkedProject, messageOf, NEW_PROJECT, reposOf } from "./model";
import type { PageMessage } from "./useIntegrations";
import { useLocalRepos } from "./useLocalRepos";
import { useSignedInArgs } from "./useSignedInArgs";
import { Button, caption, card, heading, muted, selectStyle } from "./ui";

/** Bitbucket's repositories by workspace, each linked to a project or ready to link, with its local clone when found. */
export function BitbucketLinking({ integration, onMessage }: { integration: Integration; onMessage: (m: PageMessage) => void }) {
  const refresh = useAction(api.syncActions.refreshBitbucketRepoCache);
  const link = useAction(api.syncActions.linkBitbucketRepo);
  const projects = useQuery(api.projects.list, useSignedInArgs({ activeOnly: true }));
  const [refreshing, setRefreshing] = useState(false);
  const [workspace, setWorkspace] = useState("");
  const [choice, setChoice] = useState<Record<string, string>>({});
  const [linking, setLinking] = useState<string | null>(null);

  const workspaces = integration.config?.cachedWorkspaces ?? [];
  const repos = reposOf(integration, workspace);
  const folders = useLocalRepos(workspace, repos);
  const updatedAt = integration.config?.repoCacheUpdatedAt;

  const doRefresh = async () => {
    setRefreshing(true);
    try {
      await refresh({ organizationId: integration.organizationId });
      toast.success("Repos refreshed");
    } catch (e) {
      toast.error(`Refresh failed: ${messageOf(e, String(e))}`);
    } finally {
      setRefreshing(false);
    }
  };

  const doLink = async (slug: string) => {
    const repo = repos.find((r) => r.slug === slug);
    if (!repo) return;
    setLinking(slug);
    try {
      await link(linkArgs(integration.organizationId, workspace, repo, folders[slug], choice[slug] ?? NEW_PROJECT));
      onMessage({ text: `Linked ${repo.name} successfully`, error: false });
    } catch (e) {
      onMessage({ text: `Failed to link: ${messageOf(e, String(e))}`, error: true });
    } finally {
      setLinking(null);
    }
  };

  return (
    <section style={{ ...card, display: "flex", flexDirection: "column", gap: 10 }} aria-label="Repository Linking">
      <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
        <h3 style={heading}>Repository Linking</h3>
        {updatedAt !== undefined && <span style={muted}>Synced {new Date(updatedAt).toLocaleString()}</span>}
        <Button style={{ marginLeft: "auto" }} disabled={refreshing} onClick={() => void doRefresh()}>
          {refreshing ? "Syncing..." : "Refresh"}
        </Button>
      </div>
      {workspaces.length === 0 ? (
        <div style={muted}>{refreshing ? "Syncing repositories..." : "No cached repos yet — click Refresh to sync from Bitbucket"}</div>
      ) : (
        <label style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13 }}>
          Workspace
          <select style={selectStyle} value={workspace} onChange={(e) => setWorkspace(e.target.value)}>
            <option value="">Select a workspace...</option>
            {workspaces.map((w) => (
              <option key={w.slug} value={w.slug}>
                {w.name} ({w.slug})
              </option>
            ))}
          </select>
        </label>
      )}
      {workspace !== "" && repos.length === 0 && <div style={muted}>No repositories found in this workspace</div>}
      {repos.length > 0 && (
        <ul style={{ listStyle: "none", margin: 0, padding: 0, display: "flex", flexDirection: "column", gap: 8 }}>
          {repos.map((repo) => {
            const project = linkedProject(projects, workspace, repo.slug);
            const folder = folders[repo.slug];
            return (
              <li key={repo.slug} data-testid={`repo-${repo.slug}`} style={{ display: "flex", alignItems: "center", gap: 10, flexWrap: "wrap" }}>
                <div style={{ display: "flex", flexDirection: "column", gap: 2, minWidth: 220 }}>
                  <div style={{ display: "flex", gap: 6, alignItems: "center", fontSize: 13, fontWeight: 600 }}>
                    {repo.name}
                    {repo.language && <span style={caption}>{repo.language}</span>}
                    {repo.isPrivate && <span style={caption}>Private</span>}
                    {folder && <span style={{ ...caption, color: palette.emerald }}>Local</span>}
                  </div>
                  <div style={muted}>{repo.fullName}</div>
                  {folder && <div style={{ ...muted, fontFamily: palette.mono }}>{folder}</div>}
                </div>
                <div style={{ marginLeft: "auto", display: "flex", gap: 6, alignItems: "center" }}>
                  {project ? (
                    <span style={{ fontSize: 13 }}>Linked to {project.name}</span>
                  ) : (
                    <>
                      <select
                        aria-label={`Project for ${repo.name}`}
                        style={selectStyle}
                        value={choice[repo.slug] ?? NEW_PROJECT}
                        onChange={(e) => setChoice((c) => ({ ...c, [repo.slug]: e.target.value }))}
                      >
                        <option value={NEW_PROJECT}>+ Create New Project</option>
                        {(projects ?? []).map((p) => (
                          <option key={p._id} value={p._id}>
                            {p.name}
                          </option>
                        ))}
                      </select>
                      <Button variant="primary" disabled={linking === repo.slug} onClick={() => void doLink(repo.slug)}>
                        {linking === repo.slug ? "..." : "Link"}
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
