// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Skill = { _id: string; slug: string; status: string } | null;

describe("skills: the gstack stack", () => {
  it("is unknown until ensured, once; installs and uninstalls with every change pushed", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, () => true)).toBeNull();
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    const skill = await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v !== null);
    expect(skill).toMatchObject({ slug: "gstack", status: "available" });
    expect(t.dev.backend.db.all("skills").filter((s) => s.slug === "gstack")).toHaveLength(1);

    await c.mutation(m("skills:install"), { skillId: skill!._id });
    await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v?.status === "installed");
    await c.mutation(m("skills:uninstall"), { skillId: skill!._id });
    await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v?.status === "available");
  });

  it("refuses an unknown slug, a wrong id and another organisation's skill", async () => {
    const c = client();
    await signIn(c);
    expect(((await c.mutation(m("skills:ensureSkill"), { slug: "nope" }).catch((e: unknown) => e)) as Error).message).toContain("Unknown skill: nope");
    expect(((await c.mutation(m("skills:install"), { skillId: "abc" }).catch((e: unknown) => e)) as Error).message).toContain(
      'Path: .skillId\nValue: "abc"\nValidator: v.id("skills")',
    );
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    const skill = await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v !== null);

    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Skill>(other, "skills:getBySlug", { slug: "gstack" }, () => true)).toBeNull();
    const refused = await other.mutation(m("skills:install"), { skillId: skill!._id }).catch((e: unknown) => e);
    expect((refused as Error).message).toContain(`Document ${skill!._id} not found in skills`);
  });
});
