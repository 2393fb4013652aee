import { describe, expect, it } from "vitest";
import type { PublishingAccount } from "../../../frame/backend";
import {
  codePrompt,
  codeToSend,
  createArgs,
  emptyLogin,
  enqueueArgs,
  enqueueToast,
  loginChoice,
  loginsCount,
  postHref,
  rowChanged,
  rowFields,
  runActions,
  statusChip,
  updateArgs,
  withoutSecrets,
} from "./aiBrowseModel";

const account: PublishingAccount = {
  _id: "pa1",
  label: "Northwind LinkedIn",
  platform: "linkedin_company",
  domain: "linkedin.com",
  username: "social@northwind.test",
  hasPassword: true,
  hasTotp: true,
};
const bare: PublishingAccount = { _id: "pa2", label: "Blog", username: "admin", hasPassword: false, hasTotp: false };

describe("createArgs", () => {
  it.each([
    [
      "blank password and seed: password empty, no totpSeed",
      { label: "Mine", username: "me" },
      { label: "Mine", platform: "custom", username: "me", password: "" },
    ],
    [
      "label, domain, user name and seed trimmed; password as typed",
      { label: "  My Medium  ", domain: " medium.com ", username: " me@x.test ", password: " p w ", totpSeed: " SEED ", platform: "medium" },
      { label: "My Medium", platform: "medium", domain: "medium.com", username: "me@x.test", password: " p w ", totpSeed: "SEED" },
    ],
    ["an empty domain is left out", { label: "A", domain: "   ", username: "u" }, { label: "A", platform: "custom", username: "u", password: "" }],
  ])("%s", (_title, typed, expected) => {
    expect(createArgs({ ...emptyLogin, ...typed })).toEqual({ ok: true, value: expected });
  });

  it.each([
    ["no label", { username: "u" }],
    ["a label of spaces", { label: "   ", username: "u" }],
    ["no user name", { label: "A", username: " " }],
  ])("refuses %s", (_title, typed) => {
    expect(createArgs({ ...emptyLogin, ...typed })).toEqual({ ok: false, error: "Label and email/username are required" });
  });
});

describe("rowFields, rowChanged and updateArgs", () => {
  it("starts a bare record with an empty domain, the custom platform and empty secret fields", () => {
    expect(rowFields(bare)).toEqual({ label: "Blog", domain: "", username: "admin", platform: "custom", password: "", totpSeed: "" });
  });

  it.each([
    ["untouched", {}, account, false],
    ["a bare record untouched", {}, bare, false],
    ["the platform changed", { platform: "linkedin_personal" }, account, true],
    ["the domain emptied", { domain: "" }, account, true],
    ["a typed password", { password: "new-pass" }, account, true],
    ["a typed seed", { totpSeed: "NEWSEED" }, account, true],
    ["a seed of spaces only", { totpSeed: "   " }, account, false],
  ])("%s → changed %s", (_title, edits, record, changed) => {
    expect(rowChanged({ ...rowFields(record), ...edits }, record)).toBe(changed);
  });

  it("saved edits that the pushed record now matches are not changed", () => {
    const edited = { ...rowFields(account), platform: "linkedin_personal", label: "LinkedIn me" };
    expect(rowChanged(edited, account)).toBe(true);
    expect(rowChanged(edited, { ...account, platform: "linkedin_personal", label: "LinkedIn me" })).toBe(false);
  });

  it.each([
    [
      "only the platform changed: the four fields and the id, no password or seed",
      { platform: "x" },
      { id: "pa1", label: "Northwind LinkedIn", domain: "linkedin.com", username: "social@northwind.test", platform: "x" },
    ],
    [
      "a typed seed is sent trimmed, a typed password as typed, the fields as typed",
      { label: " LI ", domain: "", password: " secret ", totpSeed: "  SEED2  " },
      { id: "pa1", label: " LI ", domain: "", username: "social@northwind.test", platform: "linkedin_company", password: " secret ", totpSeed: "SEED2" },
    ],
  ])("%s", (_title, edits, expected) => {
    expect(updateArgs("pa1", { ...rowFields(account), ...edits })).toEqual(expected);
  });
});

describe("enqueueArgs and enqueueToast", () => {
  const accounts = [account];
  it.each([
    ["no login", { accountId: "", title: "", content: "Hello" }, { ok: false, error: "Pick a login to publish with" }],
    ["a login no longer listed", { accountId: "gone", title: "", content: "Hello" }, { ok: false, error: "Pick a login to publish with" }],
    ["content of spaces", { accountId: "pa1", title: "T", content: "  \n " }, { ok: false, error: "Nothing to publish — add some content" }],
    [
      "content as typed, an empty title left out",
      { accountId: "pa1", title: "  ", content: " Hi\n" },
      { ok: true, value: { publishingAccountId: "pa1", content: " Hi\n" } },
    ],
    [
      "the title trimmed",
      { accountId: "pa1", title: " Launch ", content: "Hi" },
      { ok: true, value: { publishingAccountId: "pa1", content: "Hi", contentTitle: "Launch" } },
    ],
  ])("%s", (_title, fields, expected) => {
    expect(enqueueArgs(fields, accounts)).toEqual(expected);
  });

  it.each([
    ["awaiting_approval", "Queued — first publish to this login needs your approval below"],
    ["queued", "Queued — the desktop agent will publish it shortly"],
    [undefined, "Queued — the desktop agent will publish it shortly"],
  ])("status %s", (status, text) => {
    expect(enqueueToast(status)).toBe(text);
  });
});

describe("codeToSend", () => {
  it.each([
    ["spaces around", " 123456 ", { ok: true, value: "123456" }],
    ["only spaces", "   ", { ok: false, error: "Enter the code first" }],
    ["nothing typed", undefined, { ok: false, error: "Enter the code first" }],
  ])("%s", (_title, typed, expected) => {
    expect(codeToSend(typed)).toEqual(expected);
  });
});

describe("statusChip and runActions", () => {
  it.each([
    ["queued", "grey", "queued", null],
    ["running", "blue", "running", null],
    ["awaiting_approval", "amber", "awaiting approval", "decide"],
    ["awaiting_2fa", "violet", "needs code", "code"],
    ["completed", "green", "completed", null],
    ["failed", "red", "failed", "retry"],
    ["rejected", "red", "rejected", "retry"],
    ["needs_manual_review", "grey", "needs manual review", null],
    ["toString", "grey", "toString", null],
    ["", "grey", "", null],
  ])("%s → %s %s", (status, tone, text, actions) => {
    expect(statusChip(status)).toEqual({ tone, text });
    expect(runActions(status)).toBe(actions);
  });
});

describe("texts", () => {
  it.each([
    [0, "0 logins"],
    [1, "1 login"],
    [3, "3 logins"],
  ])("%s → %s", (count, text) => {
    expect(loginsCount(count)).toBe(text);
  });

  it.each([
    ["a web address", "https://medium.com/@n/post-1", "https://medium.com/@n/post-1"],
    ["plain http", "http://blog.northwind.test/p", "http://blog.northwind.test/p"],
    ["javascript:", "javascript:alert(1)", undefined],
    ["mailto:", "mailto:a@b.test", undefined],
    ["a relative address", "/posts/1", undefined],
    ["none", undefined, undefined],
  ])("postHref: %s", (_title, url, expected) => {
    expect(postHref(url)).toBe(expected);
  });

  it.each([
    ["the agent's prompt", { twoFactorPrompt: "Paste the code Medium sent", accountLabel: "M" }, "Paste the code Medium sent"],
    ["no prompt: the default line with the label", { accountLabel: "Northwind LinkedIn" }, "Enter the login code sent to you for Northwind LinkedIn."],
  ])("codePrompt: %s", (_title, run, text) => {
    expect(codePrompt(run)).toBe(text);
  });

  it("names a login with its platform, a bare one as a custom site", () => {
    expect([loginChoice(account), loginChoice(bare)]).toEqual(["Northwind LinkedIn (LinkedIn (company))", "Blog (Custom site)"]);
  });

  it("blanks typed secrets out of an error text", () => {
    expect(withoutSecrets('Value "hunter22" refused for SEEDX1', ["hunter22", "SEEDX1", ""])).toBe('Value "••••" refused for ••••');
  });
});
