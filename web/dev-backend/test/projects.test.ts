// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend, failure } from "./client";

const { client, signIn, nextValue, control } = useDevBackend();

interface Row {
  _id: string;
  name: string;
  slug: string;
  isActive?: boolean;
  localPath?: string;
  devicePaths?: Array<{ clientId: string; label?: string; localPath: string }>;
  gitStatus?: Record<string, unknown>;
}

async function signedIn() {
  const c = client();
  await signIn(c);
  const rows = await nextValue<Row[]>(c, "projects:list", {}, (v) => v.length > 0);
  return { c, rows, bySlug: (slug: string) => rows.find((r) => r.slug === slug)! };
}

describe("projects: the seeded list", () => {
  it("draws every card state: several computers, an older org-wide folder, an inactive project, a stored status, ssh remotes", async () => {
    const { bySlug } = await signedIn();
    expect(bySlug("billing-service").devicePaths?.map((p) => p.clientId)).toEqual(["dev-laptop-olivia", "build-box"]);
    expect(bySlug("docs-site")).toMatchObject({ localPath: "/home/olivia/dev/docs-site", sourceDeviceId: "dev-laptop-olivia", devicePaths: [] });
    expect(bySlug("legacy-admin").isActive).toBe(false);
    expect(bySlug("storefront").gitStatus).toMatchObject({ isGitRepo: true, branch: "main" });
    expect(bySlug("billing-service")).toMatchObject({ repoUrl: "git@github.com:northwind/billing-service.git" });
    expect(bySlug("docs-site")).toMatchObject({ repoUrl: "ssh://git@bitbucket.org/northwind/docs-site.git" });
  });
});

describe("projects: writes re-push the list", () => {
  it("create stores this computer's folder; the same slug again is refused with 'already exists'", async () => {
    const { c } = await signedIn();
    const pushed = nextValue<Row[]>(c, "projects:list", {}, (v) => v.some((r) => r.slug === "mobile-app"));
    await c.mutation(m("projects:create"), {
      name: "Mobile App",
      slug: "mobile-app",
      localPath: "/home/me/dev/mobile-app",
      projectType: "frontend",
      techStack: ["swift"],
      deviceClientId: "desktop-abc",
      deviceLabel: "My laptop",
    });
    const row = (await pushed).find((r) => r.slug === "mobile-app")!;
    expect(row).toMatchObject({
      isActive: true,
      defaultBranch: "main",
      devicePaths: [{ clientId: "desktop-abc", label: "My laptop", localPath: "/home/me/dev/mobile-app" }],
    });
    expect(await failure(c.mutation(m("projects:create"), { name: "Again", slug: "mobile-app", localPath: "/x", projectType: "other" }))).toContain(
      'Project with slug "mobile-app" already exists',
    );
  });

  it("importBatch creates new slugs, adds this computer's folder to known ones, skips what is already stored", async () => {
    const { c } = await signedIn();
    const items = [
      { name: "storefront", slug: "storefront", localPath: "/home/me/dev/storefront", projectType: "other" },
      { name: "new-tool", slug: "new-tool", localPath: "/home/me/dev/new-tool", projectType: "other", repoUrl: "https://github.com/me/new-tool.git" },
    ];
    const first = await c.mutation(m("projects:importBatch"), { items, deviceClientId: "desktop-abc" });
    expect(first).toEqual({ created: 1, updated: 1, skipped: 0 });
    expect(await c.mutation(m("projects:importBatch"), { items, deviceClientId: "desktop-abc" })).toEqual({ created: 0, updated: 0, skipped: 2 });
    const rows = await nextValue<Row[]>(c, "projects:list", {}, () => true);
    expect(rows.find((r) => r.slug === "storefront")!.devicePaths).toEqual([
      { clientId: "dev-laptop-olivia", label: "Olivia's laptop", localPath: "/home/olivia/dev/storefront" },
      { clientId: "desktop-abc", localPath: "/home/me/dev/storefront" },
    ]);
  });

  it("setDevicePath keeps one entry per computer; update, updateGitStatus, toggleActive and remove change the row", async () => {
    const { c, bySlug } = await signedIn();
    const id = bySlug("storefront")._id;
    await c.mutation(m("projects:setDevicePath"), { id, deviceClientId: "desktop-abc", localPath: "/a" });
    await c.mutation(m("projects:setDevicePath"), { id, deviceClientId: "desktop-abc", localPath: "/b", deviceLabel: "Mine" });
    await c.mutation(m("projects:update"), { id, projectType: "library", name: "Shop", techStack: ["react", ""] });
    await c.mutation(m("projects:updateGitStatus"), { id, gitStatus: { isGitRepo: true, branch: "feat", isDirty: true, lastScanned: 5 } });
    await c.mutation(m("projects:toggleActive"), { id });
    const row = (await nextValue<Row[]>(c, "projects:list", {}, (v) => v.some((r) => r._id === id && r.isActive === false))).find((r) => r._id === id)!;
    expect(row.devicePaths?.filter((p) => p.clientId === "desktop-abc")).toEqual([{ clientId: "desktop-abc", label: "Mine", localPath: "/b" }]);
    expect(row).toMatchObject({ name: "Shop", projectType: "library", techStack: ["react", ""], gitStatus: { branch: "feat", isDirty: true } });
    const gone = nextValue<Row[]>(c, "projects:list", {}, (v) => !v.some((r) => r._id === id));
    await c.mutation(m("projects:remove"), { id });
    expect((await gone).length).toBe(3);
  });

  it("linkProjectsOnThisDevice counts ok, skipped and failed links", async () => {
    const { c, bySlug } = await signedIn();
    const links = [
      { id: bySlug("storefront")._id, localPath: "/home/me/dev/storefront" },
      { id: bySlug("billing-service")._id, localPath: "/home/olivia/dev/billing-service" },
      { id: "pr-unknown", localPath: "/x" },
    ];
    await c.mutation(m("projects:setDevicePath"), { id: links[1]!.id, deviceClientId: "desktop-abc", localPath: links[1]!.localPath });
    const result = await c.mutation(m("projects:linkProjectsOnThisDevice"), { deviceClientId: "desktop-abc", links });
    expect(result).toEqual({ ok: 1, skipped: 1, fail: 1, errors: [{ name: "pr-unknown", error: "Project not found" }] });
  });

  it("initDefault adds a project only to an organisation without one", async () => {
    const { c, rows } = await signedIn();
    await c.mutation(m("projects:initDefault"), {});
    expect((await nextValue<Row[]>(c, "projects:list", {}, () => true)).length).toBe(rows.length);
    for (const r of rows) await c.mutation(m("projects:remove"), { id: r._id });
    const seeded = nextValue<Row[]>(c, "projects:list", {}, (v) => v.length === 1);
    await c.mutation(m("projects:initDefault"), {});
    expect((await seeded)[0]).toMatchObject({ slug: "default", isActive: true });
  });
});

describe("projects: another organisation and bad arguments", () => {
  it("another organisation's project is neither listed nor changed", async () => {
    const seeded = (await (
      await control("seed", { table: "projects", docs: [{ organizationId: "org-elsewhere", name: "Theirs", slug: "theirs", devicePaths: [] }] })
    ).json()) as { ids: string[] };
    const { c, rows } = await signedIn();
    expect(rows.map((r) => r.slug)).not.toContain("theirs");
    expect(await failure(c.mutation(m("projects:toggleActive"), { id: seeded.ids[0] }))).toContain("not found");
    expect(await failure(c.mutation(m("projects:setDevicePath"), { id: seeded.ids[0], deviceClientId: "d", localPath: "/p" }))).toContain("not found");
  });

  it.each([
    ["a missing slug", "projects:create", { name: "X", localPath: "/x", projectType: "other" }, "Object is missing the required field `slug`"],
    ["a text tech stack", "projects:create", { name: "X", slug: "x", localPath: "/x", projectType: "other", techStack: "a,b" }, "Path: .techStack"],
    ["an extra field", "projects:importBatch", { items: [], extra: 1 }, "extra field `extra`"],
    ["a blank device id", "projects:linkProjectsOnThisDevice", { deviceClientId: " ", links: [] }, "deviceClientId is required"],
  ])("%s is refused with the validation text", async (_title, name, args, message) => {
    const { c } = await signedIn();
    expect(await failure(c.mutation(m(name), args))).toContain(message);
  });
});
