// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

interface Run {
  _id: string;
  status: string;
  accountLabel: string;
  contentTitle?: string;
  twoFactorPrompt?: string;
  resultUrl?: string;
  errorMessage?: string;
}

const runs = (c: ReturnType<typeof client>, test: (v: Run[]) => boolean, limit = 25) => nextValue<Run[]>(c, "publishRuns:listForUI", { limit }, test);

describe("publishRuns: the publish queue", () => {
  it("lists the seeded runs newest first, in every state, cut to the limit, without content or codes", async () => {
    const c = client();
    await signIn(c);
    const all = await runs(c, (v) => v.length > 0);
    expect(all.map((r) => r.status)).toEqual([
      "awaiting_approval",
      "awaiting_2fa",
      "awaiting_2fa",
      "running",
      "queued",
      "completed",
      "completed",
      "failed",
      "rejected",
      "needs_manual_review",
    ]);
    expect(all[1]!.twoFactorPrompt).toContain("sign-in code");
    expect(all[2]!.twoFactorPrompt).toBeUndefined();
    expect(all[5]!.resultUrl).toMatch(/^https:/);
    expect(all[7]!.errorMessage).toContain("captcha");
    for (const run of all) for (const key of ["content", "twoFactorCode", "publishingAccountId"]) expect(run).not.toHaveProperty(key);
    expect((await runs(c, (v) => v.length > 0, 3)).length).toBe(3);
  });

  it("the first publish with a login awaits approval, a later one is queued; each decision moves the run", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("publishingAccounts:create"), { label: "Fresh", platform: "reddit", username: "u", password: "" });
    const account = (await nextValue<Array<{ _id: string; label: string }>>(c, "publishingAccounts:list", {}, (v) => v.some((a) => a.label === "Fresh"))).find(
      (a) => a.label === "Fresh",
    )!;
    const first = await c.mutation(m("publishRuns:enqueue"), { publishingAccountId: account._id, content: "Hello", contentTitle: "  Hi  " });
    expect(first).toEqual({ status: "awaiting_approval" });
    expect(await c.mutation(m("publishRuns:enqueue"), { publishingAccountId: account._id, content: "Again" })).toEqual({ status: "queued" });
    const fresh = (await runs(c, (v) => v.filter((r) => r.accountLabel === "Fresh").length === 2)).filter((r) => r.accountLabel === "Fresh");
    expect(fresh.map((r) => [r.status, r.contentTitle])).toEqual([
      ["queued", undefined],
      ["awaiting_approval", "Hi"],
    ]);

    const waiting = fresh[1]!._id;
    await c.mutation(m("publishRuns:approvePublishRun"), { runId: waiting });
    await runs(c, (v) => v.find((r) => r._id === waiting)?.status === "queued");
    const again = await c.mutation(m("publishRuns:approvePublishRun"), { runId: waiting }).catch((e: unknown) => e);
    expect((again as Error).message).toContain("This publish is queued, not awaiting approval");
  });

  it.each([
    ["reject", "publishRuns:rejectPublishRun", "awaiting_approval", {}, "rejected"],
    ["retry a failed run", "publishRuns:retryPublishRun", "failed", {}, "queued"],
    ["retry a rejected run", "publishRuns:retryPublishRun", "rejected", {}, "queued"],
    ["submit a code", "publishRuns:submitTwoFactorCode", "awaiting_2fa", { code: " 123456 " }, "running"],
  ])("%s", async (_title, fn, from, extra, to) => {
    const c = client();
    await signIn(c);
    const run = (await runs(c, (v) => v.length > 0)).find((r) => r.status === from)!;
    await c.mutation(m(fn), { runId: run._id, ...extra });
    const after = (await runs(c, (v) => v.find((r) => r._id === run._id)?.status === to)).find((r) => r._id === run._id)!;
    expect(after.errorMessage).toBeUndefined();
    if ("code" in extra) expect(t.dev.backend.db.get("publishRuns", run._id)?.twoFactorCode).toBe("123456");
  });

  it("refuses a blank code, blank content and another organisation's run", async () => {
    const owner = client();
    await signIn(owner);
    const all = await runs(owner, (v) => v.length > 0);
    const twoFa = all.find((r) => r.status === "awaiting_2fa")!;
    const blank = await owner.mutation(m("publishRuns:submitTwoFactorCode"), { runId: twoFa._id, code: "   " }).catch((e: unknown) => e);
    expect((blank as Error).message).toContain("Enter the code first");
    const account = (await nextValue<Array<{ _id: string }>>(owner, "publishingAccounts:list", {}, (v) => v.length > 0))[0]!;
    const empty = await owner.mutation(m("publishRuns:enqueue"), { publishingAccountId: account._id, content: "  " }).catch((e: unknown) => e);
    expect((empty as Error).message).toContain("Nothing to publish");

    const email = addOtherOrganization(t.dev);
    const c = client();
    await signIn(c, email);
    expect(await runs(c, () => true)).toEqual([]);
    const foreign = await c.mutation(m("publishRuns:approvePublishRun"), { runId: all[0]!._id }).catch((e: unknown) => e);
    expect((foreign as Error).message).toContain("not found");
  });
});
