// The projects page inside the desktop window: a fake bridge answers the
// native commands and records them; the back end is the shared hooks mock.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Project } from "../../../frame/backend";

const bridge = vi.hoisted(() => {
  type Handler = (args: Record<string, unknown>) => unknown;
  const calls: Array<{ cmd: string; args: Record<string, unknown> }> = [];
  const handlers = new Map<string, Handler>();
  const invoke = async (cmd: string, args: Record<string, unknown> = {}) => {
    calls.push({ cmd, args });
    const handler = handlers.get(cmd);
    if (!handler) throw `Command ${cmd} not found`;
    return handler(args);
  };
  (window as unknown as { __DRUVO_INTERNALS__: unknown }).__DRUVO_INTERNALS__ = { invoke, transformCallback: () => 1 };
  return {
    calls,
    handlers,
    of: (cmd: string) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    reset() {
      calls.length = 0;
      handlers.clear();
      handlers.set("get_device_identity", () => ({ clientId: "desktop-me", deviceName: "Test Mac" }));
    },
  };
});
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

// Whole-page renders with dialogs; a loaded machine needs more than the default 5 s.
vi.setConfig({ testTimeout: 20_000 });

const { backend } = await import("../../../test/backendMock");
const { toast, toasts } = await import("../../../test/toastMock");
const { default: ProjectsPanel } = await import("./ProjectsPanel");

const ME = "desktop-me";
const status = (over: Record<string, unknown> = {}) => ({
  branch: "main",
  isDirty: false,
  ahead: 0,
  behind: 0,
  lastCommit: "Initial commit",
  hasConflicts: false,
  conflictFiles: [],
  modifiedFiles: [],
  stagedFiles: [],
  untrackedFiles: [],
  ...over,
});
const here = (slug: string, over: Partial<Project> = {}): Project => ({
  _id: `id-${slug}`,
  name: slug[0]!.toUpperCase() + slug.slice(1),
  slug,
  isActive: true,
  devicePaths: [{ clientId: ME, label: "Test Mac", localPath: `/home/me/dev/${slug}` }],
  ...over,
});

beforeEach(() => {
  backend.reset();
  bridge.reset();
  toasts.reset();
  vi.stubGlobal(
    "fetch",
    vi.fn(async () => new Response("{}", { status: 503 })),
  );
  backend.answer("devices:listConnected", []);
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("ProjectsPanel list", () => {
  it("shows loading, then this computer's projects with their folder; the switch shows every project", async () => {
    render(<ProjectsPanel />);
    expect(screen.getByRole("status").textContent).toBe("Loading projects...");
    bridge.handlers.set("git_status", () => status());
    act(() => backend.answer("projects:list", [here("api"), here("web", { devicePaths: [{ clientId: "other", label: "Box", localPath: "/srv/web" }] })]));
    await screen.findByText("/home/me/dev/api");
    expect(screen.getByTestId("page-projects").textContent).toContain("this machine: Test Mac");
    expect(screen.getAllByTestId("project-card").map((c) => c.dataset.project)).toEqual(["api"]);
    fireEvent.click(screen.getByTestId("this-mac-switch"));
    expect(screen.getAllByTestId("project-card").map((c) => c.dataset.project)).toEqual(["api", "web"]);
    const web = screen.getAllByTestId("project-card")[1]!;
    expect(within(web).queryByTestId("project-folder")).toBeNull();
    expect(within(web).getByRole("button", { name: "Link folder" }).getAttribute("title")).toBe("Point at an existing clone on this disk");
    expect(within(web).getByText("+1 other Mac").getAttribute("title")).toBe("Box: /srv/web");
  });

  it("an empty list on this computer offers discovery; an unidentified computer says so", async () => {
    backend.answer("projects:list", [here("web", { devicePaths: [] })]);
    bridge.handlers.set("find_local_repo", () => ({ found: false, path: null }));
    bridge.handlers.set("git_scan_repos", () => []);
    const { unmount } = render(<ProjectsPanel />);
    await waitFor(() => expect(screen.getByTestId("projects-empty").querySelector("strong")?.textContent).toBe("No projects with a folder on this Mac"));
    fireEvent.click(screen.getByRole("button", { name: "Discover folders on this Mac" }));
    expect((await screen.findByRole("dialog", { name: "Discover folders on this Mac" })).dataset.testid).toBe("discover-folders");
    unmount();
    // The shell answers the bare install id as none; the executor's is not of the desktop form.
    bridge.handlers.set("get_device_identity", () => ({ clientId: null, deviceName: null }));
    vi.stubGlobal(
      "fetch",
      vi.fn(async () => Response.json({ status: "ok", clientId: "druvo-desktop", version: "1", backends: [] })),
    );
    render(<ProjectsPanel />);
    await waitFor(() => expect(screen.getByTestId("projects-empty").querySelector("strong")?.textContent).toBe("Could not identify this Mac yet"));
    expect(screen.queryByRole("button", { name: "Discover folders on this Mac" })).toBeNull();
  });
});

describe("git status pass", () => {
  it("three active projects: three reads and three writes, then nothing until 30 s after the pass began, though each write pushes the list", async () => {
    vi.useFakeTimers();
    let list = [here("api"), here("web"), here("docs"), here("old", { isActive: false })];
    bridge.handlers.set("git_status", () => status());
    backend.answer("projects:list", () => list);
    backend.reply("projects:updateGitStatus", (args: Record<string, unknown>) => {
      list = list.map((p) => (p._id === args.id ? { ...p, gitStatus: args.gitStatus as Project["gitStatus"] } : p));
      backend.answer("projects:list", list);
      return null;
    });
    render(<ProjectsPanel />);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(100);
    });
    expect(bridge.of("git_status")).toEqual([{ path: "/home/me/dev/api" }, { path: "/home/me/dev/web" }, { path: "/home/me/dev/docs" }]);
    expect(backend.callsOf("projects:updateGitStatus").map((a) => (a as { id: string }).id)).toEqual(["id-api", "id-web", "id-docs"]);
    expect(backend.callsOf("projects:updateGitStatus")[0]).toMatchObject({ gitStatus: { isGitRepo: true, branch: "main", isDirty: false } });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(29_000);
    });
    expect(bridge.of("git_status")).toHaveLength(3);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1_000);
    });
    expect(bridge.of("git_status")).toHaveLength(6);
  });

  it("a reply with conflicts opens the dialog with that reply's files; Open shows the file's folder; the resolving buttons are not offered", async () => {
    bridge.handlers.set("git_status", () => status({ hasConflicts: true, conflictFiles: ["src/app.ts", "../outside.txt"] }));
    bridge.handlers.set("plugin:shell|open", () => null);
    backend.answer("projects:list", [here("api", { gitStatus: { isGitRepo: true, branch: "main", hasConflicts: false, conflictFiles: [] } })]);
    render(<ProjectsPanel />);
    const dialog = await screen.findByRole("dialog", { name: "Git Conflicts Detected" });
    expect(
      within(dialog)
        .getAllByRole("listitem")
        .map((li) => li.querySelector("code")?.textContent),
    ).toEqual(["src/app.ts", "../outside.txt"]);
    expect(dialog.textContent).toContain("2 conflicting files");
    fireEvent.click(within(dialog).getByRole("button", { name: "Open src/app.ts" }));
    await waitFor(() => expect(bridge.of("plugin:shell|open")).toEqual([{ path: "/home/me/dev/api/src" }]));
    fireEvent.click(within(dialog).getByRole("button", { name: "Open ../outside.txt" }));
    expect((await within(dialog).findByRole("alert")).textContent).toBe("Failed to open file");
    expect(bridge.of("plugin:shell|open")).toHaveLength(1);
    expect((within(dialog).getByRole("button", { name: "Stash & Pull" }) as HTMLButtonElement).disabled).toBe(true);
    expect((within(dialog).getByRole("button", { name: "Accept Theirs (Discard Local Changes)" }) as HTMLButtonElement).disabled).toBe(true);
    expect(within(dialog).getByRole("button", { name: "Stash & Pull" }).getAttribute("title")).toBe(
      "Not available in this desktop version — resolve the conflict with git in the folder",
    );
  });

  it("the card shows this computer's own reading, not the stored one; a branch is made in its folder", async () => {
    bridge.handlers.set("git_status", () => status({ branch: "feature-x", isDirty: true }));
    bridge.handlers.set("git_create_branch", (a) => `Created branch: ${String(a.branchName)}`);
    backend.answer("projects:list", [here("api", { gitStatus: { isGitRepo: true, branch: "other-mac-branch", isDirty: false } })]);
    render(<ProjectsPanel />);
    await screen.findByText("Dirty");
    expect(screen.queryByText("other-mac-branch")).toBeNull();
    fireEvent.click(screen.getByTestId("branch-menu"));
    fireEvent.click(screen.getByRole("button", { name: "+ Create new branch" }));
    fireEvent.change(screen.getByPlaceholderText("new-branch-name"), { target: { value: "fix login bug" } });
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(bridge.of("git_create_branch")).toEqual([{ path: "/home/me/dev/api", branchName: "fix-login-bug" }]));
    await waitFor(() => expect(screen.queryByRole("menu")).toBeNull());
  });
});

describe("auto-link", () => {
  it("a newer run stops the older at its next project and only the newer one's toast shows", async () => {
    let releaseFirst: (v: unknown) => void = () => {};
    let firstA = true;
    bridge.handlers.set("git_status", (a) => {
      if (a.path === "/old/a" && firstA) {
        firstA = false;
        return new Promise((resolve) => (releaseFirst = () => resolve(status())));
      }
      return status();
    });
    const unlinked = (slug: string): Project => ({ _id: `id-${slug}`, name: slug, slug, isActive: true, localPath: `/old/${slug}`, devicePaths: [] });
    backend.answer("projects:list", [unlinked("a"), unlinked("b")]);
    render(<ProjectsPanel />);
    await waitFor(() => expect(bridge.of("git_status")).toEqual([{ path: "/old/a" }]));
    act(() => backend.answer("projects:list", [unlinked("a"), unlinked("b"), unlinked("c")]));
    await waitFor(() => expect(toast.success).toHaveBeenCalledWith("Auto-found 3 local folders on this Mac"));
    await act(async () => releaseFirst(null));
    await waitFor(() => expect(backend.callsOf("projects:setDevicePath")).toHaveLength(4));
    await new Promise((r) => setTimeout(r, 20));
    expect(
      backend
        .callsOf("projects:setDevicePath")
        .map((a) => (a as { id: string }).id)
        .sort(),
    ).toEqual(["id-a", "id-a", "id-b", "id-c"]);
    expect(backend.callsOf("projects:setDevicePath")[0]).toEqual({ id: "id-a", deviceClientId: ME, localPath: "/old/a", deviceLabel: "Test Mac" });
    expect(toast.success.mock.calls.filter(([text]) => String(text).startsWith("Auto-found"))).toEqual([["Auto-found 3 local folders on this Mac"]]);
  });
});

describe("add and edit", () => {
  const fill = (label: string, value: string) => fireEvent.change(screen.getByPlaceholderText(label), { target: { value } });

  it("a known slug falls back to the batch import and reports the link", async () => {
    backend.answer("projects:list", [here("api")]);
    bridge.handlers.set("git_status", () => status());
    backend.reject("projects:create", 'Project with slug "web" already exists');
    backend.reply("projects:importBatch", { created: 0, updated: 1, skipped: 0 });
    render(<ProjectsPanel />);
    await screen.findByText("/home/me/dev/api");
    fireEvent.click(screen.getByRole("button", { name: "Add Project" }));
    fill("Backend API", "Web");
    fill("backend", "Web App");
    fill("/Users/you/projects/backend", "/home/me/dev/web");
    fireEvent.click(within(screen.getByRole("dialog", { name: "Add Project" })).getByRole("button", { name: "Add Project" }));
    await waitFor(() => expect(toast.success).toHaveBeenCalledWith("Linked existing org project to this Mac’s path"));
    expect(backend.callsOf("projects:create")[0]).toMatchObject({
      name: "Web",
      slug: "web-app",
      localPath: "/home/me/dev/web",
      deviceClientId: ME,
      deviceLabel: "Test Mac",
    });
    expect(backend.callsOf("projects:importBatch")).toEqual([
      {
        items: [{ name: "Web", slug: "web-app", localPath: "/home/me/dev/web", projectType: "fullstack", defaultBranch: "main" }],
        deviceClientId: ME,
        deviceLabel: "Test Mac",
      },
    ]);
    expect(screen.queryByRole("dialog", { name: "Add Project" })).toBeNull();
  });

  it("another failure shows its message and keeps the dialog with what was typed", async () => {
    backend.answer("projects:list", [here("api")]);
    bridge.handlers.set("git_status", () => status());
    backend.reject("projects:create", "Not authenticated");
    render(<ProjectsPanel />);
    await screen.findByText("/home/me/dev/api");
    fireEvent.click(screen.getByRole("button", { name: "Add Project" }));
    fill("Backend API", "Web");
    fill("backend", "web");
    fill("/Users/you/projects/backend", "/home/me/dev/web");
    fireEvent.click(within(screen.getByRole("dialog", { name: "Add Project" })).getByRole("button", { name: "Add Project" }));
    await waitFor(() => expect(toast.error).toHaveBeenCalledWith("Not authenticated"));
    expect(backend.callsOf("projects:importBatch")).toEqual([]);
    expect((screen.getByPlaceholderText("Backend API") as HTMLInputElement).value).toBe("Web");
  });

  it("Save Changes stores this computer's folder first, then the fields, the tech stack with its empty parts", async () => {
    backend.answer("projects:list", [here("api", { techStack: ["node"], description: "API" })]);
    bridge.handlers.set("git_status", () => status());
    render(<ProjectsPanel />);
    await screen.findByText("/home/me/dev/api");
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    const dialog = screen.getByRole("dialog", { name: "Edit Project" });
    expect((within(dialog).getByPlaceholderText("backend") as HTMLInputElement).readOnly).toBe(true);
    fill("node, typescript, prisma, postgres", "node, , ts");
    fill("/Users/you/projects/backend", "/home/me/src/api");
    fireEvent.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(backend.callsOf("projects:update")).toHaveLength(1));
    expect(backend.calls.filter((c) => c.kind === "mutation" && c.name !== "projects:updateGitStatus").map((c) => c.name)).toEqual([
      "projects:setDevicePath",
      "projects:update",
    ]);
    expect(backend.callsOf("projects:setDevicePath")[0]).toEqual({ id: "id-api", deviceClientId: ME, localPath: "/home/me/src/api", deviceLabel: "Test Mac" });
    expect(backend.callsOf("projects:update")[0]).toEqual({
      id: "id-api",
      name: "Api",
      description: "API",
      deviceClientId: ME,
      deviceLabel: "Test Mac",
      defaultBranch: "main",
      projectType: "fullstack",
      techStack: ["node", "", "ts"],
    });
  });
});

describe("a failed save", () => {
  const fill = (label: string, value: string) => fireEvent.change(screen.getByPlaceholderText(label), { target: { value } });

  it.each([
    ["a deactivation", "projects:toggleActive", () => fireEvent.click(screen.getByRole("button", { name: "Deactivate" }))],
    [
      "an edit",
      "projects:update",
      () => {
        fireEvent.click(screen.getByRole("button", { name: "Edit" }));
        fill("Backend API", "Renamed");
        fireEvent.click(within(screen.getByRole("dialog", { name: "Edit Project" })).getByRole("button", { name: "Save Changes" }));
      },
    ],
  ])("%s toasts the service's words; an edit keeps what was typed", async (_title, name, act) => {
    backend.answer("projects:list", [here("api")]);
    bridge.handlers.set("git_status", () => status());
    backend.failNext(name, "Only admins can change projects");
    render(<ProjectsPanel />);
    await screen.findByText("/home/me/dev/api");
    act();
    await waitFor(() => expect(toasts.errors()).toEqual(["Only admins can change projects"]));
    expect(backend.callsOf(name)).toHaveLength(1);
    if (name === "projects:update") expect((screen.getByPlaceholderText("Backend API") as HTMLInputElement).value).toBe("Renamed");
  });
});

describe("discovery dialog", () => {
  it("links three matches; ok 2 and fail 1 marks all three on this Mac and says so", async () => {
    const unlinked = (slug: string): Project => ({ _id: `id-${slug}`, name: slug, slug, isActive: true, devicePaths: [] });
    backend.answer("projects:list", [unlinked("alpha"), unlinked("beta"), unlinked("gamma")]);
    const scanned = ["alpha", "beta", "gamma", "loose"].map((n) => ({ path: `/home/me/dev/${n}`, name: n, remoteUrl: null, branch: "main", provider: null }));
    bridge.handlers.set("git_scan_repos", () => scanned);
    bridge.handlers.set("find_local_repo", () => ({ found: false, path: null }));
    bridge.handlers.set("git_status", () => {
      throw "not a repository";
    });
    backend.reply("projects:setDevicePath", () => new Promise(() => {})); // auto-link's stores never land
    backend.reply("projects:linkProjectsOnThisDevice", { ok: 2, skipped: 0, fail: 1, errors: [{ name: "gamma", error: "Boom" }] });
    render(<ProjectsPanel />);
    fireEvent.click(await screen.findByRole("button", { name: "Discover on this Mac" }));
    const dialog = await screen.findByRole("dialog", { name: "Discover folders on this Mac" });
    await waitFor(() => expect(within(dialog).getByTestId("discover-status").textContent).toBe("4 git · 3 link · 1 new · 0 already"));
    expect(bridge.of("git_scan_repos").at(-1)).toEqual({ extraRoots: [], maxRepos: 200 });
    fireEvent.click(within(dialog).getByTestId("discover-save"));
    await waitFor(() => expect(toast.success).toHaveBeenCalledWith("linked 2 · 1 link failed", { duration: 10_000, description: `Saved under device ${ME}` }));
    expect(backend.callsOf("projects:linkProjectsOnThisDevice")).toEqual([
      { deviceClientId: ME, deviceLabel: "Test Mac", links: ["alpha", "beta", "gamma"].map((n) => ({ id: `id-${n}`, localPath: `/home/me/dev/${n}` })) },
    ]);
    expect(within(dialog).getAllByText("on this Mac")).toHaveLength(3);
    expect(within(dialog).getByRole("alert").textContent).toBe("gamma: Boom");
  });
});
