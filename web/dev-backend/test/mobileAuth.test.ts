// @vitest-environment node
import { describe, expect, it } from "vitest";
import { mobileTokenHash } from "../src/functions/mobileAuth";
import { m, useDevBackend, failure } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

interface Token {
  _id: string;
  label: string;
  tokenPrefix: string;
  createdAt: number;
  lastUsedAt?: number;
  revokedAt?: number;
}

describe("mobileAuth", () => {
  it("creates a token answered once: the list and the store hold only its prefix and hash", async () => {
    const c = client();
    await signIn(c);
    const seeded = await nextValue<Token[]>(c, "mobileAuth:listTokens", {}, (v) => v.length > 0);
    expect(seeded.map((x) => [x.label, x.lastUsedAt === undefined, x.revokedAt === undefined])).toEqual([
      ["Test device", true, true],
      ["Old iPhone", false, false],
    ]);

    const made = (await c.mutation(m("mobileAuth:createToken"), { label: "  iPhone 16 Pro  " })) as { plaintext: string; label: string };
    expect(made.label).toBe("iPhone 16 Pro");
    expect(made.plaintext).toMatch(/^dvm_[A-Za-z0-9_-]{40,}$/);
    const list = await nextValue<Token[]>(c, "mobileAuth:listTokens", {}, (v) => v.length === 3);
    expect(list[0]).toMatchObject({ label: "iPhone 16 Pro", tokenPrefix: made.plaintext.slice(0, 12) });
    expect(JSON.stringify(list)).not.toContain(made.plaintext);
    const row = t.dev.backend.db.all("mobileTokens").find((r) => r.label === "iPhone 16 Pro")!;
    expect(JSON.stringify(row)).not.toContain(made.plaintext);
    expect(row.tokenHash).toBe(mobileTokenHash(made.plaintext));
    const again = (await c.mutation(m("mobileAuth:createToken"), { label: "iPhone 16 Pro" })) as { plaintext: string };
    expect(again.plaintext).not.toBe(made.plaintext);
  });

  it.each([
    ["blanks only", "   ", "A label is required"],
    ["121 characters", "x".repeat(121), "at most 120 characters"],
  ])("refuses a label of %s", async (_title, label, words) => {
    const c = client();
    await signIn(c);
    expect(await failure(c.mutation(m("mobileAuth:createToken"), { label }))).toContain(words);
  });

  it("revokes the caller's own token; another person's or organisation's is not found", async () => {
    const c = client();
    await signIn(c);
    const [active] = await nextValue<Token[]>(c, "mobileAuth:listTokens", {}, (v) => v.length > 0);
    await c.mutation(m("mobileAuth:revokeToken"), { id: active!._id });
    await nextValue<Token[]>(c, "mobileAuth:listTokens", {}, (v) => v.every((x) => typeof x.revokedAt === "number"));

    const email = addOtherOrganization(t.dev);
    const other = client();
    await signIn(other, email);
    expect(await nextValue<Token[]>(other, "mobileAuth:listTokens", {}, () => true)).toEqual([]);
    expect(await failure(other.mutation(m("mobileAuth:revokeToken"), { id: active!._id }))).toContain("not found");
    const adam = client();
    await signIn(adam, "adam@northwind.test");
    expect(await nextValue<Token[]>(adam, "mobileAuth:listTokens", {}, () => true)).toEqual([]);
    expect(await failure(adam.mutation(m("mobileAuth:revokeToken"), { id: active!._id }))).toContain("not found");
  });
});
