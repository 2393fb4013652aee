// @vitest-environment node
import { describe, expect, it } from "vitest";
import { hashPassword } from "../src/auth";
import { SEED_PASSWORD } from "../src/seed";
import { a, m, useDevBackend } from "./client";

const { client, signIn, nextValue, control } = useDevBackend();

type Row = Record<string, unknown> & {
  _id: string;
  name: string;
  status: string;
  config?: Record<string, unknown>;
  syncRules?: Array<Record<string, unknown>>;
};

async function rows<T = Record<string, unknown>>(table: string): Promise<T[]> {
  return (await (await control(`rows?table=${table}`)).json()) as T[];
}

/** A person of another organisation, signed in. */
async function outsider() {
  const res = await control("seed", { table: "organizations", docs: [{ name: "Contoso", slug: "contoso" }] });
  const [org] = ((await res.json()) as { ids: string[] }).ids;
  await control("seed", {
    table: "users",
    docs: [{ name: "Carl", email: "carl@contoso.test", role: "owner", organizationId: org, passwordHash: hashPassword(SEED_PASSWORD) }],
  });
  const c = client();
  await signIn(c, "carl@contoso.test");
  return c;
}

const list = (c: ReturnType<typeof client>, test: (v: Row[]) => boolean = () => true) => nextValue<Row[]>(c, "integrations:list", {}, test);
const named = (l: Row[], name: string) => l.find((i) => i.name === name)!;

describe("integrations", () => {
  it("lists the ten seeded integrations, of a key only its last four characters", async () => {
    const c = client();
    await signIn(c);
    const l = await list(c);
    expect(l.map((i) => [i.name, i.status])).toEqual([
      ["linear", "connected"],
      ["slack", "disconnected"],
      ["github", "connected"],
      ["hubspot", "error"],
      ["gitlab", "disconnected"],
      ["bitbucket", "connected"],
      ["gdrive", "connected"],
      ["telegram", "disconnected"],
      ["notion", "syncing"],
      ["email", "connected"],
    ]);
    expect(JSON.stringify(l)).not.toContain("lin_api_dev");
    expect(named(l, "linear").config).toMatchObject({ apiKeyLast4: "7f3a" });
  });

  it("stores a key out of the list, pushes the change, and an empty key forgets it", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    await list(c);
    const pushed = list(c, (l) => named(l, "telegram").config?.apiKeyLast4 === "678 ");
    await c.mutation(m("integrations:setStatus"), { name: "telegram", status: "connected" });
    await c.mutation(m("integrations:storeApiKey"), { name: "telegram", apiKey: " bot 12345678 " });
    expect(named(await pushed, "telegram").status).toBe("connected");
    const secrets = await rows<{ apiKey?: string }>("integrationSecrets");
    expect(secrets.some((s) => s.apiKey === " bot 12345678 ")).toBe(true);
    await c.mutation(m("integrations:storeApiKey"), { name: "telegram", apiKey: "" });
    expect(named(await list(c, (l) => named(l, "telegram").config?.apiKeyLast4 === undefined), "telegram").config).not.toHaveProperty("apiKeyLast4");
  });

  it("answers an https consent address on the reserved test host and, as the provider, records the token", async () => {
    const c = client();
    await signIn(c);
    const { authorizeUrl } = (await c.mutation(m("integrations:connectOAuth"), { name: "slack" })) as { authorizeUrl: string };
    expect(new URL(authorizeUrl).protocol).toBe("https:");
    expect(new URL(authorizeUrl).hostname).toBe("oauth.druvo.test");
    const slack = named(await list(c, (l) => named(l, "slack").status === "connected"), "slack");
    expect(slack.config).toMatchObject({ hasAccessToken: true });
    await expect(c.mutation(m("integrations:connectOAuth"), { name: "telegram" })).rejects.toThrow("Telegram does not connect through OAuth");
  });

  it("adds, switches and removes sync rules, and refuses an unknown one", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("integrations:addSyncRule"), {
      integrationName: "slack",
      name: "Errors → Alert",
      source: "convex.activities.error",
      destination: "slack.channel",
    });
    const [rule] = named(await list(c, (l) => (named(l, "slack").syncRules ?? []).length === 1), "slack").syncRules!;
    expect(rule).toMatchObject({ name: "Errors → Alert", enabled: true });
    await c.mutation(m("integrations:toggleSyncRule"), { integrationName: "slack", ruleId: rule!.id, enabled: false });
    await list(c, (l) => named(l, "slack").syncRules?.[0]?.enabled === false);
    await c.mutation(m("integrations:removeSyncRule"), { integrationName: "slack", ruleId: rule!.id });
    await list(c, (l) => (named(l, "slack").syncRules ?? []).length === 0);
    await expect(c.mutation(m("integrations:removeSyncRule"), { integrationName: "slack", ruleId: "rule-x" })).rejects.toThrow("Sync rule rule-x not found");
  });

  it("seeds another organisation's ten once, showing it nothing of Northwind's", async () => {
    const c = await outsider();
    expect(await list(c)).toEqual([]);
    await c.mutation(m("integrations:seed"), {});
    await c.mutation(m("integrations:seed"), {});
    const l = await list(c, (x) => x.length > 0);
    expect(l).toHaveLength(10);
    expect(l.every((i) => i.status === "disconnected")).toBe(true);
    expect(await nextValue(c, "integrations:getSyncLogs", { integrationName: "linear", limit: 50 }, () => true)).toEqual([]);
    expect(await nextValue(c, "notificationChannels:list", {}, () => true)).toEqual([]);
  });

  it.each([
    ["an unknown status", "integrations:setStatus", { name: "linear", status: "paused" }, "Path: .status"],
    ["a missing key", "integrations:storeApiKey", { name: "linear" }, "missing the required field `apiKey`"],
    ["an extra field", "integrations:seed", { force: true }, "extra field `force`"],
  ])("refuses %s with the validation text", async (_title, fn, args, text) => {
    const c = client();
    await signIn(c);
    await expect(c.mutation(m(fn), args)).rejects.toThrow(text);
  });
});

describe("syncActions", () => {
  it("tests a key by the fixed rule without storing it", async () => {
    const c = client();
    await signIn(c);
    expect(await c.action(a("syncActions:testConnection"), { integrationName: "telegram", apiKey: "  bot 12345678  " })).toEqual({
      success: true,
      message: "Connected to Telegram",
    });
    expect(await c.action(a("syncActions:testConnection"), { integrationName: "telegram", apiKey: "short" })).toEqual({
      success: false,
      message: "Telegram rejected the API key",
    });
    expect((await rows<{ apiKey?: string }>("integrationSecrets")).some((s) => s.apiKey?.includes("bot"))).toBe(false);
  });

  it("syncs Linear into a sync-log run and the counters, and refuses another organisation's id", async () => {
    const c = client();
    await signIn(c);
    const linear = named(await list(c), "linear");
    expect(await c.action(a("syncActions:syncLinear"), { organizationId: linear.organizationId })).toEqual({
      success: true,
      message: "Synced 50 issues from Linear",
    });
    const logs = await nextValue<Array<{ itemsSynced: number }>>(
      c,
      "integrations:getSyncLogs",
      { integrationName: "linear", limit: 50 },
      (v) => v.length === 3,
    );
    expect(logs[0]).toMatchObject({ status: "success", itemsSynced: 50, itemsFailed: 0 });
    expect(named(await list(c, (l) => named(l, "linear").itemsCount === 362), "linear").itemsCount).toBe(362);
    const other = await outsider();
    await expect(other.action(a("syncActions:syncLinear"), { organizationId: linear.organizationId })).rejects.toThrow("Not authorized for this organization");
  });

  it("links a repository to a new project with its folder, then to an existing one, and the active list leaves out the archived", async () => {
    const c = client();
    await signIn(c);
    const bitbucket = named(await list(c), "bitbucket");
    const repo = (bitbucket.config!.cachedRepos as Record<string, Array<Record<string, unknown>>>).northwind!.find((r) => r.slug === "storefront-web")!;
    const base = {
      organizationId: bitbucket.organizationId,
      workspace: "northwind",
      repoSlug: repo.slug,
      repoFullName: repo.fullName,
      cloneUrl: repo.cloneUrl,
      defaultBranch: "main",
      language: "TypeScript",
      isPrivate: true,
      htmlUrl: repo.htmlUrl,
    };
    const active = await nextValue<Array<{ name: string }>>(c, "projects:list", { activeOnly: true }, () => true);
    expect(active.map((p) => p.name)).not.toContain("Legacy Admin");
    expect((await nextValue<Array<{ name: string }>>(c, "projects:list", {}, () => true)).map((p) => p.name)).toContain("Legacy Admin");

    const { projectId } = (await c.action(a("syncActions:linkBitbucketRepo"), {
      ...base,
      localPath: "/home/u/code/storefront-web",
      newProjectName: "Storefront Web",
    })) as { projectId: string };
    const created = (await nextValue<Array<Record<string, unknown>>>(c, "projects:list", { activeOnly: true }, (v) => v.some((p) => p._id === projectId))).find(
      (p) => p._id === projectId,
    )!;
    expect(created).toMatchObject({
      name: "Storefront Web",
      localPath: "/home/u/code/storefront-web",
      externalRepo: { workspace: "northwind", repoSlug: "storefront-web" },
    });

    await c.action(a("syncActions:linkBitbucketRepo"), { ...base, repoSlug: "data-pipeline", projectId });
    const moved = (
      await nextValue<Array<Record<string, unknown>>>(c, "projects:list", { activeOnly: true }, (v) =>
        v.some((p) => (p.externalRepo as { repoSlug?: string })?.repoSlug === "data-pipeline"),
      )
    ).find((p) => p._id === projectId)!;
    expect(moved.localPath).toBe("/home/u/code/storefront-web");
    await expect(c.action(a("syncActions:linkBitbucketRepo"), base)).rejects.toThrow("A new project needs a name");
  });
});

describe("the mailbox", () => {
  it("answers only the password flags and keeps a password left out of a save", async () => {
    const c = client();
    await signIn(c);
    const before = await nextValue<Record<string, unknown>>(c, "settings:getEmailConfig", {}, () => true);
    expect(before).toMatchObject({ imapHost: "imap.northwind.test", hasImapPassword: true, hasSmtpPassword: true, lastSyncUid: 1041 });
    expect(JSON.stringify(before)).not.toContain("dev-imap-password");
    const { hasImapPassword: _i, hasSmtpPassword: _s, lastSyncUid: _u, ...form } = before;
    await c.mutation(m("settings:updateEmailConfig"), { ...form, smtpFromName: "Helpdesk" });
    await nextValue<Record<string, unknown>>(c, "settings:getEmailConfig", {}, (v) => v.smtpFromName === "Helpdesk");
    const [stored] = await rows<Record<string, unknown>>("emailConfigs");
    expect(stored).toMatchObject({ imapPassword: "dev-imap-password", smtpPassword: "dev-smtp-password", smtpFromName: "Helpdesk" });
  });

  it("tests each server by its rule, an empty password standing for the stored one", async () => {
    const c = client();
    await signIn(c);
    const args = {
      imapHost: "imap.northwind.test",
      imapPort: 993,
      imapUser: "support",
      imapPassword: "",
      imapTls: true,
      smtpHost: "nohost",
      smtpPort: 587,
      smtpUser: "support",
      smtpPassword: "",
      smtpTls: true,
    };
    expect(await c.action(a("actions/syncEmail:testEmailConnection"), args)).toEqual({
      imap: { success: true },
      smtp: { success: false, error: "getaddrinfo ENOTFOUND nohost" },
    });
  });

  it("files the new mails as tickets, a reply on its ticket, once, with a sync-log run", async () => {
    const c = client();
    await signIn(c);
    type Ticket = { _id: string; subject: string; status: string; source: string; messages: unknown[]; externalId: string };
    // Of the seeded queue, only the ticket the mailbox filed is in this story.
    const others = new Set((await rows<Ticket>("supportTickets")).filter((t) => t.subject !== "Invoice shows the wrong VAT number").map((t) => t._id));
    expect(await c.action(a("actions/syncEmail:syncInbox"), {})).toEqual({ success: true, ticketsCreated: 3, ticketsUpdated: 1 });
    expect(await c.action(a("actions/syncEmail:syncInbox"), {})).toEqual({ success: true, ticketsCreated: 0, ticketsUpdated: 0 });
    const tickets = (await rows<Ticket>("supportTickets")).filter((t) => !others.has(t._id));
    expect(tickets.map((t) => [t.subject, t.status, t.messages.length])).toEqual([
      ["Invoice shows the wrong VAT number", "open", 2],
      ["CSV export stops at 1,000 rows", "new", 1],
      ["SSO login loops back to the start", "new", 1],
      ["Adding five seats", "new", 1],
    ]);
    expect(tickets.every((t) => t.source === "email" && t.externalId.startsWith("email:<"))).toBe(true);
    const logs = await nextValue<Array<{ itemsSynced: number }>>(c, "integrations:getSyncLogs", { integrationName: "email", limit: 10 }, (v) => v.length === 6);
    expect(
      logs
        .slice(0, 2)
        .map((l) => l.itemsSynced)
        .sort(),
    ).toEqual([0, 4]);
    expect(await nextValue(c, "settings:getEmailConfig", {}, () => true)).toMatchObject({ lastSyncUid: 1045 });
  });
});

describe("notification channels", () => {
  it("answers no credential, and merges a save so a left-out token stays", async () => {
    const c = client();
    await signIn(c);
    const l = await nextValue<Array<Record<string, unknown>>>(c, "notificationChannels:list", {}, () => true);
    expect(l.filter((x) => x.channel === "discord" || x.channel === "teams").map((x) => [x.channel, x.enabled])).toEqual([
      ["discord", true],
      ["teams", false],
    ]);
    expect(JSON.stringify(l)).not.toMatch(/dev-discord-bot-token|webhook\.office/);
    const filters = { approvals: true, escalations: true, errors: true, taskUpdates: true };
    await c.mutation(m("notificationChannels:upsert"), { channel: "discord", enabled: true, config: { discordChannelId: "42" }, filters });
    const discord = (await rows<{ channel: string; config: Record<string, string> }>("notificationChannels")).find((x) => x.channel === "discord")!;
    expect(discord.config).toEqual({ discordBotToken: "dev-discord-bot-token-0001", discordChannelId: "42" });
    await expect(
      c.mutation(m("notificationChannels:upsert"), { channel: "discord", enabled: true, config: { discordChannelId: 42 }, filters }),
    ).rejects.toThrow("Path: .config.discordChannelId");
    await expect(c.mutation(m("notificationChannels:upsert"), { channel: "pager", enabled: true, config: {}, filters })).rejects.toThrow("Path: .channel");
  });
});

// The settings page's knowledge sources
describe("the knowledge sources", () => {
  it("answers one integration by name, and null for a name the organisation lacks", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue<Row | null>(c, "integrations:getByName", { name: "gdrive" }, () => true)).toMatchObject({
      name: "gdrive",
      status: "connected",
      lastSync: expect.any(Number),
    });
    expect(await nextValue<Row | null>(c, "integrations:getByName", { name: "notion" }, () => true)).toMatchObject({ status: "syncing" });
    expect(await nextValue(c, "integrations:getByName", { name: "dropbox" }, () => true)).toBeNull();
    expect(await nextValue(await outsider(), "integrations:getByName", { name: "gdrive" }, () => true)).toBeNull();
  });

  it("Notion connects through an https consent address", async () => {
    const c = client();
    await signIn(c);
    const { authorizeUrl } = (await c.mutation(m("integrations:connectOAuth"), { name: "notion" })) as { authorizeUrl: string };
    expect(new URL(authorizeUrl).protocol).toBe("https:");
  });

  it("a sync counts per source, records the run and re-pushes the source; Gmail reads through Google Drive", async () => {
    const c = client();
    await signIn(c);
    const me = await nextValue<{ organizationId: string }>(c, "users:me", {}, (v) => v !== null);
    const before = await nextValue<Row>(c, "integrations:getByName", { name: "gdrive" }, () => true);
    const pushed = nextValue<Row>(c, "integrations:getByName", { name: "gdrive" }, (v) => v.itemsCount !== before.itemsCount);
    expect(await c.action(a("actions/connectorSync:triggerSync"), { organizationId: me.organizationId, source: "gdrive" })).toEqual({ synced: 24 });
    expect((await pushed).itemsCount).toBe(Number(before.itemsCount) + 24);
    expect(await c.action(a("actions/connectorSync:triggerSync"), { organizationId: me.organizationId, source: "gmail" })).toEqual({ synced: 31 });
    await expect(c.action(a("actions/connectorSync:triggerSync"), { organizationId: me.organizationId, source: "notion" })).rejects.toThrow(
      "Notion is not connected",
    );
  });

  it.each([
    [
      "another organisation's id",
      async () => ({
        organizationId: (await rows<{ _id: string; name: string }>("organizations")).find((o) => o.name !== "Northwind Labs")?._id ?? "organizations|x",
        source: "gdrive",
      }),
      "You can only sync your own organization's sources",
    ],
    ["an unknown source", async () => ({ organizationId: "x", source: "dropbox" }), "Path: .source"],
  ])("refuses %s", async (_title, args, text) => {
    await outsider();
    const c = client();
    await signIn(c);
    await expect(c.action(a("actions/connectorSync:triggerSync"), await args())).rejects.toThrow(text);
  });
});
