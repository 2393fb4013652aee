import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, shot, shownTab, type Person, toast } from "./harness";
import { answerConfirmations } from "./confirmations";

// The team page, the organisation's administration page and the platform
// page in Chromium against the dev back end: invitations with their e-mail
// in the outbox, role changes in the audit log, removal, the settings, and
// the platform operators' customers, users and super-admin grants.

const h = describeWithHarness();

interface OutboxMail {
  to: string;
  subject: string;
  body: string;
}

const writes = async (prefix: string) => (await h.calls(prefix)).filter((c) => c.kind !== "query").map((c) => [c.path, c.args]);
const outbox = async () => (await (await h.control("outbox")).json()) as OutboxMail[];
const teamRow = (page: Page, email: string) => page.locator(`[data-testid="team-row"][aria-label="${email}"]`);

async function invite(page: Page, name: string, email: string): Promise<void> {
  await page.getByRole("button", { name: "Invite Member" }).click();
  const form = page.getByRole("form", { name: "Invite a New Member" });
  await form.getByLabel("Name").fill(name);
  await form.getByLabel("Email").fill(email);
  await form.getByLabel("Role").selectOption("viewer");
  await form.getByRole("button", { name: "Send Invite" }).click();
}

describe("team and organisation administration", () => {
  it("as the admin: invites with the e-mail sent, changes a role found in the audit log, removes after the question, saves a domain", async () => {
    const page = await h.signIn("adam");
    await openTab(page, "team");
    await teamRow(page, "mia@northwind.test").waitFor();
    await invite(page, "Nora New", "nora@northwind.test");
    await teamRow(page, "nora@northwind.test").getByText("Invited").waitFor();
    const mails = await h.until(async () => {
      const sent = await outbox();
      return sent.length > 0 && sent;
    }, "the invitation e-mail in the outbox");
    assert.equal(mails.length, 1);
    assert.equal(mails[0]!.to, "nora@northwind.test");
    assert.match(mails[0]!.subject, /Northwind Labs/);
    assert.deepEqual(
      [...(await writes("users:")), ...(await writes("actions/sendInviteEmail:"))],
      [
        ["users:inviteMember", { email: "nora@northwind.test", name: "Nora New", role: "viewer" }],
        [
          "actions/sendInviteEmail:sendInviteEmail",
          { to: "nora@northwind.test", inviteeName: "Nora New", organizationName: "Northwind Labs", invitedByName: "Adam Admin" },
        ],
      ],
    );
    // Neither the owner's row nor one's own offers a change.
    assert.equal(await teamRow(page, "olivia@northwind.test").getByRole("combobox").count(), 0);
    assert.equal(await teamRow(page, "adam@northwind.test").getByRole("button", { name: "Remove" }).count(), 0);
    await shot(page, "team-invited");

    await teamRow(page, "mia@northwind.test").getByRole("combobox").selectOption("viewer");
    const questions = await answerConfirmations(page);
    await teamRow(page, "victor@northwind.test").getByRole("button", { name: "Remove" }).click();
    await teamRow(page, "victor@northwind.test").waitFor({ state: "detached" });
    assert.deepEqual(await questions(), ["Remove Victor Viewer from the team?"]);

    await openTab(page, "admin");
    // The figures read 0 until the member list arrives.
    await page
      .getByTestId("admin-pending")
      .filter({ hasText: /^Pending Invites1$/ })
      .waitFor();
    await page
      .getByTestId("admin-seats")
      .filter({ hasText: /^Total Seats4$/ })
      .waitFor();
    await page.getByRole("tab", { name: "Audit Log" }).click();
    const log = page.getByRole("table", { name: "Audit log" });
    const changed = log.getByRole("row").filter({ hasText: "Changed Mia Member's role from member to viewer" });
    await changed.getByText("Role Changed").waitFor();
    await changed.getByText("Just now").waitFor();
    await log.getByRole("row").filter({ hasText: "Removed Victor Viewer" }).waitFor();
    await shot(page, "admin-audit-log");

    await page.getByRole("tab", { name: "Usage" }).click();
    await page.getByTestId("admin-spend-bar").first().waitFor();
    await shot(page, "admin-usage");

    await page.getByRole("tab", { name: "Org Settings" }).click();
    await page.getByLabel("New domain").fill(" Partners.Example ");
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await page.getByRole("button", { name: "Save Settings" }).click();
    await page.getByText("Settings saved successfully.").waitFor();
    const [org] = await h.rows<{ allowedDomains: string[] }>("organizations");
    assert.deepEqual(org!.allowedDomains, ["northwind.test", "partners.example"]);
    await h.failNext("organizations:updateSettings", "Settings are locked on this plan");
    await page.getByRole("button", { name: "Save Settings" }).click();
    await toast(page, "Settings are locked on this plan").waitFor();
    await page.getByRole("alert").filter({ hasText: "Settings are locked on this plan" }).waitFor();
    await shot(page, "admin-settings");
    const dark = await page.evaluate(() => document.documentElement.classList.contains("dark"));
    await page.getByTitle("Toggle theme").click();
    await page.waitForFunction((was) => document.documentElement.classList.contains("dark") !== was, dark);
    await shot(page, dark ? "admin-settings-light" : "admin-settings-dark");
  });

  it("a failed invitation e-mail still lists the member and says so in a toast; a refused invitation stays in the form", async () => {
    const page = await h.signIn("adam");
    await openTab(page, "team");
    await h.failNext("actions/sendInviteEmail:sendInviteEmail", "Mail server unreachable");
    await invite(page, "Nora New", "nora@northwind.test");
    await toast(page, "Invitation e-mail not sent: Mail server unreachable").waitFor();
    await teamRow(page, "nora@northwind.test").getByText("Invited").waitFor();
    assert.deepEqual(await outbox(), []);

    await invite(page, "Mia Again", "mia@northwind.test");
    await page.getByRole("alert").getByText("A user with this email already exists").waitFor();
    assert.equal(await page.getByRole("form", { name: "Invite a New Member" }).getByLabel("Email").inputValue(), "mia@northwind.test");
    await shot(page, "team-invite-refused");
  });

  const gates: Array<[Person, string, string]> = [
    ["mia", "/team", "overview"],
    ["victor", "/admin", "overview"],
    ["adam", "/platform", "overview"],
    ["adam", "/admin", "admin"],
    ["olivia", "/platform", "platform"],
  ];
  for (const [who, path, shown] of gates) {
    it(`${who} asking for ${path} gets ${shown}`, async () => {
      const page = await h.signIn(who, path);
      await shownTab(page, shown);
      if (shown !== "overview") await page.getByTestId(`page-${shown}`).waitFor();
      await page.context().close();
    });
  }
});

describe("platform administration", () => {
  it("as the owner: figures, customers searched, filtered and expanded, an organisation suspended, a user suspended and reactivated, the own revocation refused, a grant by e-mail", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "platform");
    const active = (await h.rows("organizations")).filter((o) => (o.status ?? "active") === "active").length;
    await page.getByTestId("platform-orgs").getByText(`${active} active`).waitFor();
    assert.equal(await page.getByTestId("customers-badge").textContent(), String(active));
    const users = await h.rows("users");
    await page.getByTestId("platform-users").getByText(`${users.length} total`).waitFor();
    await shot(page, "platform-overview");

    await page.getByRole("tab", { name: /Customers/ }).click();
    const orgRow = (name: string) => page.locator(`[data-testid="org-row"][aria-label="${name}"]`);
    await orgRow("Globex Analytics").waitFor();
    await page.getByPlaceholder("Search organizations...").fill("north");
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="org-row"]').length === 1);
    await page.getByPlaceholder("Search organizations...").fill("");
    await page.getByRole("button", { name: "Suspended", exact: true }).click();
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="org-row"]').length === 1);
    await orgRow("Initech Retail").waitFor();
    assert.deepEqual((await h.calls("superAdmin:listOrganizations")).map((c) => c.args).at(-1), { status: "suspended" });
    await page.getByRole("button", { name: "All", exact: true }).click();
    await orgRow("Globex Analytics").click();
    await page.getByTestId("org-detail").getByText("Members (12)").waitFor();
    assert.equal(await page.getByTestId("org-member").count(), 10);
    await shot(page, "platform-customer-expanded");

    await orgRow("Globex Analytics").getByRole("button", { name: "Edit" }).click();
    const dialog = page.getByRole("dialog", { name: "Edit Organization" });
    await dialog.getByLabel("Status").selectOption("suspended");
    await shot(page, "platform-edit-org");
    await dialog.getByRole("button", { name: "Save Changes" }).click();
    await dialog.waitFor({ state: "detached" });
    await orgRow("Globex Analytics").getByText("Suspended").waitFor();
    await page
      .getByTestId("customers-badge")
      .getByText(String(active - 1), { exact: true })
      .waitFor();

    await page.getByRole("tab", { name: "Users" }).click();
    const userRow = (email: string) => page.locator(`[data-testid="platform-user"][aria-label="${email}"]`);
    await userRow("radia@globex.test").getByRole("button", { name: "Suspend" }).click();
    await userRow("radia@globex.test").getByRole("cell", { name: "suspended", exact: true }).waitFor();
    await userRow("radia@globex.test").getByRole("button", { name: "Activate" }).click();
    await userRow("radia@globex.test").getByRole("cell", { name: "active", exact: true }).waitFor();

    const asked = await answerConfirmations(page, [false, true]);
    await userRow("olivia@northwind.test").getByRole("button", { name: "Revoke SA" }).click();
    await h.until(async () => (await asked()).length === 1, "the question before the own revocation");
    assert.match((await asked())[0]!, /Revoke your own super admin access/);
    await userRow("olivia@northwind.test").getByRole("button", { name: "Revoke SA" }).click();
    await toast(page, "At least one active super admin must remain").waitFor();
    await shot(page, "platform-users-refused");
    assert.deepEqual(
      (await writes("superAdmin:updateUser")).map(([, args]) => Object.keys(args as object).sort()),
      [
        ["status", "userId"],
        ["status", "userId"],
        ["isSuperAdmin", "userId"],
      ],
    );

    await page.getByRole("tab", { name: "Settings" }).click();
    await page.getByLabel("Email of the user").fill("adam@");
    await page.getByRole("button", { name: "Grant Access" }).click();
    await page.getByText("No user found with that email.", { exact: false }).waitFor();
    await page.getByLabel("Email of the user").fill(" ADAM@northwind.test ");
    await page.getByRole("button", { name: "Grant Access" }).click();
    await page.getByText("Super admin access granted.").waitFor();
    const adam = (await h.rows<{ email: string; isSuperAdmin: boolean }>("users")).find((u) => u.email === "adam@northwind.test")!;
    assert.equal(adam.isSuperAdmin, true);
    await shot(page, "platform-bootstrap");

    await page.getByRole("tab", { name: "Audit" }).click();
    await page.getByTestId("cross-audit-row").filter({ hasText: "Umbrella Studio" }).waitFor();
    await shot(page, "platform-audit");
  });
});
