import { describe, expect, it } from "vitest";
import type { BitbucketRepo, Integration, SyncLog, SyncRule } from "../../../frame/backend";
import { safeHref } from "../../../frame/design";
import {
  consentAddress,
  linkArgs,
  listNeedsSeed,
  NEW_PROJECT,
  oauthClaimHolds,
  quickAddTemplates,
  readOAuthReturn,
  removeRuleQuestion,
  statusLabel,
  successRate,
  syncRuleTemplates,
  withKnownKeys,
} from "./model";

const integration = (name: string, over: Partial<Integration> = {}): Integration => ({
  _id: `id-${name}`,
  _creationTime: 0,
  name,
  displayName: name,
  description: "",
  status: "disconnected",
  organizationId: "org1",
  ...over,
});

const log = (itemsSynced?: number, itemsFailed?: number): SyncLog => ({ _id: "l", _creationTime: 0, status: "success", itemsSynced, itemsFailed });

describe("success rate, by items", () => {
  it.each<[string, SyncLog[] | undefined, string, string]>([
    ["no logs yet", undefined, "N/A", "neutral"],
    ["an empty list", [], "N/A", "neutral"],
    ["all counts 0", [log(0, 0), log(0, 0)], "N/A", "neutral"],
    ["missing counts", [log(), log()], "N/A", "neutral"],
    ["9 synced, 1 failed", [log(9, 1)], "90%", "green"],
    ["7 and 3 over two runs", [log(5, 1), log(2, 2)], "70%", "yellow"],
    ["2 and 1", [log(2, 1)], "67%", "red"],
    ["one failed run among good ones weighs its items", [log(100, 0), log(0, 5)], "95%", "green"],
  ])("%s", (_title, logs, text, tone) => {
    expect(successRate(logs)).toEqual({ text, tone });
  });
});

describe("quick add", () => {
  const rule = (source: string, destination: string, name = "anything"): SyncRule => ({ id: "r", name, source, destination, enabled: false });
  it.each<[string, string, SyncRule[] | undefined, string[]]>([
    ["no rules: every template", "github", undefined, ["PRs → Review Tasks", "Issues → Backlog", "Commits → Activity"]],
    [
      "a rule with the same source and destination hides it, whatever its name",
      "github",
      [rule("github.pulls", "convex.tasks", "Mine")],
      ["Issues → Backlog", "Commits → Activity"],
    ],
    [
      "the same source to another destination hides nothing",
      "github",
      [rule("github.pulls", "convex.activities")],
      ["PRs → Review Tasks", "Issues → Backlog", "Commits → Activity"],
    ],
    ["an unknown integration has none", "zapier", [], []],
    ["a name of the object prototype has none", "constructor", [], []],
  ])("%s", (_title, name, rules, shown) => {
    expect(quickAddTemplates(name, rules).map((t) => t.name)).toEqual(shown);
  });

  it("holds the 25 templates", () => {
    expect(Object.values(syncRuleTemplates).flat()).toHaveLength(25);
  });
});

describe("link arguments", () => {
  const repo: BitbucketRepo = {
    slug: "storefront-web",
    name: "Storefront Web",
    fullName: "northwind/storefront-web",
    cloneUrl: "https://bitbucket.org/northwind/storefront-web.git",
    defaultBranch: "main",
    language: "TypeScript",
    isPrivate: true,
    htmlUrl: "https://bitbucket.org/northwind/storefront-web",
  };
  const common = {
    organizationId: "org1",
    workspace: "northwind",
    repoSlug: "storefront-web",
    repoFullName: "northwind/storefront-web",
    cloneUrl: repo.cloneUrl,
    defaultBranch: "main",
    language: "TypeScript",
    isPrivate: true,
    htmlUrl: repo.htmlUrl,
  };
  it.each<[string, string | undefined, string, Record<string, unknown>]>([
    [
      "a new project: its name, no project id",
      "/home/u/code/storefront-web",
      NEW_PROJECT,
      { ...common, localPath: "/home/u/code/storefront-web", newProjectName: "Storefront Web" },
    ],
    ["an existing project, no folder found: no localPath", undefined, "pr123", { ...common, projectId: "pr123" }],
  ])("%s", (_title, localPath, choice, expected) => {
    expect(linkArgs("org1", "northwind", repo, localPath, choice)).toEqual(expected);
  });
});

describe("OAuth return address", () => {
  it.each<[string, string, string, { text: string; kind: string } | null, string | null]>([
    [
      "connected",
      "?integration=slack&status=connected",
      "#integrations",
      { kind: "success", text: "Slack connected successfully via OAuth." },
      "/app#integrations",
    ],
    [
      "error with its text",
      "?integration=github&status=error&error=access_denied",
      "#integrations",
      { kind: "error", text: "Failed to connect github: access_denied" },
      "/app#integrations",
    ],
    [
      "error without one",
      "?integration=github&status=error",
      "",
      { kind: "error", text: "Failed to connect github: Connection failed" },
      "/app#settings/integrations",
    ],
    ["another status: no banner, the query still dropped", "?integration=github&status=pending", "#x", null, "/app#x"],
  ])("%s", (_title, search, hash, banner, replaceWith) => {
    const out = readOAuthReturn(search, "/app", hash);
    expect(out?.banner ? { kind: out.banner.kind, text: out.banner.text } : null).toEqual(banner);
    expect(out?.replaceWith).toBe(replaceWith);
  });

  it.each([
    ["no status", "?integration=slack"],
    ["no integration", "?status=connected"],
    ["no query", ""],
  ])("%s: nothing happens and the query is kept", (_title, search) => {
    expect(readOAuthReturn(search, "/", "")).toBeNull();
  });

  it("a success claim holds only while the live record reads connected", () => {
    const claim = { kind: "success" as const, text: "", integration: "slack" };
    expect(oauthClaimHolds(claim, undefined)).toBe(false);
    expect(oauthClaimHolds(claim, [integration("slack")])).toBe(false);
    expect(oauthClaimHolds(claim, [integration("gitlab", { status: "connected" })])).toBe(false);
    expect(oauthClaimHolds(claim, [integration("slack", { status: "connected" })])).toBe(true);
  });

  it.each<[string, unknown, string | null]>([
    ["https", "https://oauth.druvo.test/slack/authorize?state=1", "https://oauth.druvo.test/slack/authorize?state=1"],
    ["http", "http://oauth.druvo.test/slack", null],
    ["javascript:", "javascript:alert(1)", null],
    ["relative", "/authorize", null],
    ["not text", 42, null],
  ])("consent address: %s", (_title, url, expected) => {
    expect(consentAddress(url)).toBe(expected);
  });
});

describe("the key-known map and seeding", () => {
  it("adds connected integrations with a stored key and never removes an entry", () => {
    const list = [
      integration("linear", { status: "connected", config: { apiKeyLast4: "7f3a" } }),
      integration("hubspot", { status: "error", config: { apiKeyLast4: "c0de" } }),
      integration("github", { status: "connected", config: { hasAccessToken: true } }),
    ];
    expect(withKnownKeys({ telegram: "****abcd" }, list)).toEqual({ telegram: "****abcd", linear: "****7f3a" });
    const same = { linear: "****7f3a" };
    expect(withKnownKeys(same, list)).toBe(same);
  });

  it.each<[string, Integration[], boolean]>([
    ["empty", [], true],
    ["without the mailbox", [integration("linear")], true],
    ["with it", [integration("linear"), integration("email")], false],
  ])("a list %s asks for the seed: %s", (_title, list, expected) => {
    expect(listNeedsSeed(list)).toBe(expected);
  });
});

describe("labels and questions", () => {
  it.each([
    ["connected", "Connected"],
    ["disconnected", "Not Connected"],
    ["syncing", "Syncing..."],
    ["error", "Error"],
    ["paused", "paused"],
  ])("status %s reads %s", (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });

  it("asks before removing a rule and says when its filter goes with it", () => {
    const rule: SyncRule = { id: "r", name: "Issues → Backlog", source: "a", destination: "b", enabled: true };
    expect(removeRuleQuestion(rule)).toBe('Remove the sync rule "Issues → Backlog"?');
    expect(removeRuleQuestion({ ...rule, filter: { labels: ["bug"] } })).toContain("Its filter cannot be set up again");
  });
});

describe("safe links", () => {
  it.each<[string, string, string | undefined]>([
    ["https", "https://bitbucket.org/northwind/x", "https://bitbucket.org/northwind/x"],
    ["mailto", "mailto:support@northwind.test", "mailto:support@northwind.test"],
    ["javascript:", "javascript:alert(1)", undefined],
    ["data:", "data:text/html,<b>x</b>", undefined],
    ["relative", "/northwind/x", undefined],
  ])("%s", (_title, url, expected) => {
    expect(safeHref(url)).toBe(expected);
  });
});
