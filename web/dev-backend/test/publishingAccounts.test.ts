// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

interface Account {
  _id: string;
  label: string;
  platform?: string;
  domain?: string;
  username: string;
  hasPassword: boolean;
  hasTotp: boolean;
}

const list = (c: ReturnType<typeof client>, test: (v: Account[]) => boolean) => nextValue<Account[]>(c, "publishingAccounts:list", {}, test);
const byLabel = (rows: Account[], label: string) => rows.find((r) => r.label === label);

describe("publishingAccounts: the login vault", () => {
  it("lists the seeded logins with flags only, never a stored password or seed", async () => {
    const c = client();
    await signIn(c);
    const rows = await list(c, (v) => v.length > 0);
    expect(rows.map((r) => [r.label, r.platform, r.hasPassword, r.hasTotp])).toEqual([
      ["Northwind Medium", "medium", false, false],
      ["Northwind LinkedIn", "linkedin_company", true, true],
      ["Company blog", undefined, true, false],
    ]);
    const wire = JSON.stringify(rows);
    for (const secret of ["seeded-linkedin-password", "SEEDEDTOTPSEEDXYZ", "seeded-blog-password"]) expect(wire).not.toContain(secret);
    expect(Object.keys(rows[1]!).sort()).toEqual(["_id", "domain", "hasPassword", "hasTotp", "label", "platform", "username"]);
  });

  it("a create is pushed with its flags; an update without password or seed keeps both, a typed one replaces it", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("publishingAccounts:create"), {
      label: " Dev ",
      platform: "devto",
      username: " me@x.test ",
      password: "typed-pass",
      totpSeed: " SEED1 ",
    });
    const created = byLabel(await list(c, (v) => v.some((r) => r.label === "Dev")), "Dev")!;
    expect(created).toMatchObject({ platform: "devto", username: "me@x.test", hasPassword: true, hasTotp: true });
    expect(created).not.toHaveProperty("domain");

    await c.mutation(m("publishingAccounts:update"), { id: created._id, label: "Dev", domain: "dev.to", username: "me@x.test", platform: "hashnode" });
    expect(byLabel(await list(c, (v) => byLabel(v, "Dev")?.platform === "hashnode"), "Dev")).toMatchObject({
      domain: "dev.to",
      hasPassword: true,
      hasTotp: true,
    });
    const stored = t.dev.backend.db.get("publishingAccounts", created._id)!;
    expect([stored.password, stored.totpSeed]).toEqual(["typed-pass", "SEED1"]);

    await c.mutation(m("publishingAccounts:update"), {
      id: created._id,
      label: "Dev",
      domain: "",
      username: "me@x.test",
      platform: "hashnode",
      totpSeed: " SEED2 ",
    });
    await list(c, (v) => byLabel(v, "Dev")?.domain === undefined);
    expect(t.dev.backend.db.get("publishingAccounts", created._id)).toMatchObject({ password: "typed-pass", totpSeed: "SEED2" });

    await c.mutation(m("publishingAccounts:remove"), { id: created._id });
    expect(byLabel(await list(c, (v) => !byLabel(v, "Dev")), "Dev")).toBeUndefined();
  });

  it.each([
    ["a missing password", { label: "X", platform: "x", username: "u" }, "missing the required field `password`"],
    ["a number for a label", { label: 1, platform: "x", username: "u", password: "" }, "Path: .label\nValue: 1\nValidator: v.string()"],
    ["a label of spaces", { label: "  ", platform: "x", username: "u", password: "" }, "Label is required"],
    ["an extra field", { label: "X", platform: "x", username: "u", password: "", note: "n" }, "extra field `note`"],
  ])("create refuses %s", async (_title, args, words) => {
    const c = client();
    await signIn(c);
    const error = await c.mutation(m("publishingAccounts:create"), args).catch((e: unknown) => e);
    expect((error as Error).message).toContain(words);
  });

  it("another organisation sees none of Northwind's logins and cannot change one", async () => {
    const owner = client();
    await signIn(owner);
    const northwind = (await list(owner, (v) => v.length > 0))[0]!;
    const email = addOtherOrganization(t.dev);
    const c = client();
    await signIn(c, email);
    expect(await list(c, () => true)).toEqual([]);
    const error = await c.mutation(m("publishingAccounts:remove"), { id: northwind._id }).catch((e: unknown) => e);
    expect((error as Error).message).toContain("not found");
  });
});
