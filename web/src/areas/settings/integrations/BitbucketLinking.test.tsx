import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";

// Inside the desktop shell (a stubbed bridge): the local folders of a
// workspace's repositories come from one repository scan.
const bridge = vi.hoisted(() => {
  const pending: Array<{ cmd: string; args: unknown; resolve: (v: unknown) => void }> = [];
  const invoke = (cmd: string, args: unknown) => new Promise((resolve) => pending.push({ cmd, args, resolve }));
  (window as unknown as { __DRUVO_INTERNALS__: unknown }).__DRUVO_INTERNALS__ = { invoke };
  return { pending };
});
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const { backend } = await import("../../../test/backendMock");
const { default: IntegrationsPanel } = await import("./IntegrationsPanel");
const { bitbucketRecord, integrationRecord } = await import("./testing/fixtures");

const scanned = (path: string, remoteUrl: string | null) => ({
  path,
  name: path.split("/").pop(),
  remoteUrl,
  branch: "main",
  provider: remoteUrl ? "bitbucket" : null,
});

const commands = () => bridge.pending.map((p) => p.cmd);
/** The lines under a repository's name: its full name, then its local folder when one was found. */
const repoLines = (slug: string) => [...screen.getByTestId(`repo-${slug}`).querySelectorAll(".ig-repo-info .ig-muted")].map((l) => l.textContent);

async function openBitbucket() {
  render(<IntegrationsPanel />);
  await userEvent.click(screen.getByTestId("integration-card-bitbucket"));
  return within(screen.getByTestId("integration-detail-bitbucket"));
}

beforeEach(() => {
  backend.reset();
  bridge.pending.length = 0;
  backend.answer("integrations:list", [
    integrationRecord("email"),
    bitbucketRecord({
      config: {
        ...bitbucketRecord().config,
        cachedRepos: { ...bitbucketRecord().config!.cachedRepos, labs: bitbucketRecord().config!.cachedRepos!.northwind!.slice(0, 1) },
      },
    }),
  ]);
  backend.answer("projects:list", []);
});

describe("local folders inside the desktop", () => {
  it("sends one scan for a workspace of three repositories, no lookups, and marks the matches Local", async () => {
    const detail = await openBitbucket();
    await userEvent.selectOptions(detail.getByRole("combobox", { name: "Workspace" }), "northwind");
    expect(bridge.pending.map((p) => [p.cmd, p.args])).toEqual([["git_scan_repos", { extraRoots: [], maxRepos: 150 }]]);
    expect(commands()).not.toContain("find_local_repo");
    await act(async () =>
      bridge.pending[0]!.resolve([
        scanned("/home/u/code/storefront-web", null),
        scanned("/home/u/work/billing", "git@bitbucket.org:northwind/billing-api.git"),
        scanned("/home/u/code/unrelated", "https://github.com/x/unrelated"),
      ]),
    );
    const local = (slug: string) => within(screen.getByTestId(`repo-${slug}`)).queryByText("Local") !== null;
    expect(["storefront-web", "billing-api", "data-pipeline"].map(local)).toEqual([true, true, false]);
    expect(repoLines("billing-api")).toEqual(["northwind/billing-api", "/home/u/work/billing"]);
    expect(within(screen.getByTestId("repo-data-pipeline")).queryByText(/^\//)).toBeNull();

    await userEvent.click(within(screen.getByTestId("repo-billing-api")).getByRole("button", { name: "Link" }));
    expect(backend.callsOf("syncActions:linkBitbucketRepo")[0]).toMatchObject({
      repoSlug: "billing-api",
      localPath: "/home/u/work/billing",
      newProjectName: "billing api",
    });
    expect(commands()).toEqual(["git_scan_repos"]);
  });

  it("keeps no answer of a workspace chosen before, even when the user comes back to it", async () => {
    const detail = await openBitbucket();
    const select = detail.getByRole("combobox", { name: "Workspace" });
    await userEvent.selectOptions(select, "northwind");
    await userEvent.selectOptions(select, "labs");
    await userEvent.selectOptions(select, "northwind");
    expect(commands()).toEqual(["git_scan_repos", "git_scan_repos", "git_scan_repos"]);
    // The first scan answers last of the old ones and names an old folder.
    await act(async () => bridge.pending[0]!.resolve([scanned("/old/storefront-web", null)]));
    await act(async () => bridge.pending[1]!.resolve([scanned("/old/storefront-web", null)]));
    expect(screen.queryByText("/old/storefront-web")).toBeNull();
    await act(async () => bridge.pending[2]!.resolve([scanned("/new/storefront-web", null)]));
    expect(repoLines("storefront-web")).toEqual(["northwind/storefront-web", "/new/storefront-web"]);
    expect(screen.queryByText("/old/storefront-web")).toBeNull();
  });

  it("opens the consent screen with the system opener, never in the window", async () => {
    backend.answer("integrations:list", [integrationRecord("email"), integrationRecord("slack")]);
    backend.reply("integrations:connectOAuth", { authorizeUrl: "https://oauth.druvo.test/slack/authorize?state=1" });
    render(<IntegrationsPanel />);
    await userEvent.click(screen.getByTestId("integration-card-slack"));
    await userEvent.click(screen.getByRole("button", { name: "Connect with Slack" }));
    expect(bridge.pending.map((p) => [p.cmd, p.args])).toEqual([["plugin:shell|open", { path: "https://oauth.druvo.test/slack/authorize?state=1" }]]);
    await act(async () => bridge.pending[0]!.resolve(null));
    expect(screen.getByRole("status").textContent).toBe("Opening browser to connect — complete the flow there, then come back.");
    expect(window.location.href).toBe("http://localhost:3000/");
  });
});
