import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, shot, toast } from "./harness";
import { answerConfirmations } from "./confirmations";

// The support page in Chromium against the dev back end: the queue, a
// ticket answered with the AI's suggestion and by e-mail (the outbox shows
// the mail), escalation, resolving and closing, documentation indexing, and
// the rules view with the autonomy level, templates, the editor and history.

const h = describeWithHarness();

interface OutboxMail {
  to: string;
  subject: string;
  body: string;
  inReplyTo?: string;
  references?: string;
}

async function support(): Promise<Page> {
  const page = await h.signIn("mia");
  await openTab(page, "support");
  await page.getByTestId("ticket-list").waitFor();
  return page;
}

const row = (page: Page, subject: string) => page.getByTestId("ticket-row").filter({ hasText: subject });
const view = (page: Page) => page.getByTestId("ticket-view");
const writes = async (prefix: string) => (await h.calls(prefix)).filter((c) => c.kind !== "query").map((c) => [c.path, c.args]);
const outbox = async () => (await (await h.control("outbox")).json()) as OutboxMail[];

describe("support queue", () => {
  it("filters the queue: closed only under All, resolved under All and Resolved", async () => {
    const page = await support();
    const list = page.getByTestId("ticket-list");
    await row(page, "Checkout fails").waitFor();
    assert.equal(await row(page, "Bulk edit of product prices").count(), 0);
    assert.equal(await row(page, "API rate limit").count(), 0);
    await page.getByRole("button", { name: "All", exact: true }).click();
    await row(page, "API rate limit").waitFor();
    await row(page, "Bulk edit of product prices").waitFor();
    await page.getByRole("button", { name: "Resolved", exact: true }).click();
    await list.getByText("Bulk edit of product prices").waitFor();
    assert.equal(await page.getByTestId("ticket-row").count(), 1);
    const asked = (await h.calls("support:listQueue")).map((c) => c.args);
    assert.deepEqual(asked.at(-1), { status: "resolved" });
    await page.getByRole("button", { name: "Waiting", exact: true }).click();
    await row(page, "Invoice shows the wrong VAT number").waitFor();
    await page.getByRole("button", { name: "Active", exact: true }).click();
    const seeded = (await h.rows<{ status: string }>("supportTickets")).filter((t) => t.status !== "resolved" && t.status !== "closed").length;
    await page.waitForFunction((n) => document.querySelectorAll('[data-testid="ticket-row"]').length === n, seeded);
    const counters = page.getByTestId("queue-counters");
    assert.match((await counters.textContent()) ?? "", new RegExp(`Open ${seeded}`));
    await shot(page, "support-queue");
  });

  it("answers an e-mail ticket with the AI's suggestion, mails it, escalates, resolves and closes", async () => {
    const page = await support();
    await row(page, "Checkout fails").click();
    const ticket = view(page);
    await ticket.getByText("Every card we try is declined at checkout.").waitFor();
    assert.equal(await ticket.getByTestId("suggested-reply").count(), 0);
    await ticket.getByRole("button", { name: "Get AI Suggestion" }).click();
    // The suggestion comes by the pushed record, not by the action's answer.
    const suggestion = ticket.getByTestId("suggested-reply");
    await suggestion.getByText(/Hi Lena,/).waitFor();
    await suggestion.getByRole("button", { name: "Use This Reply" }).click();
    const box = ticket.getByPlaceholder("Type your reply...");
    assert.match(await box.inputValue(), /^Hi Lena,\n\nThank you for contacting us about "Checkout fails with "card declined""/);
    await box.fill("Hi Lena,\nWe are looking into the declined cards now.");
    await ticket.getByRole("switch", { name: "Send via Email" }).click();
    await ticket.getByRole("button", { name: "Send", exact: true }).click();
    await ticket.getByTestId("conversation").getByText("We are looking into the declined cards now.").waitFor();
    await page.waitForFunction(() => document.querySelector<HTMLTextAreaElement>('textarea[aria-label="Reply"]')?.value === "");
    await ticket.getByText(/^First response: 0m ago$/).waitFor();
    const [stored, mailed] = (await writes("")).filter(([p]) => p === "support:addReply" || p === "actions/syncEmail:sendReply");
    const ticketId = (await h.rows<{ _id: string; subject: string }>("supportTickets")).find((t) => t.subject.startsWith("Checkout fails"))!._id;
    assert.deepEqual(stored, [
      "support:addReply",
      { ticketId, content: "Hi Lena,\nWe are looking into the declined cards now.", sender: "agent", senderName: "Support Agent" },
    ]);
    assert.deepEqual(mailed, [
      "actions/syncEmail:sendReply",
      {
        ticketId,
        content: "Hi Lena,\nWe are looking into the declined cards now.",
        toEmail: "lena@adatum.test",
        subject: 'Checkout fails with "card declined"',
        inReplyTo: "<checkout-2201@adatum.test>",
      },
    ]);
    const [mail] = await outbox();
    assert.deepEqual(
      { to: mail!.to, subject: mail!.subject, inReplyTo: mail!.inReplyTo, body: mail!.body },
      {
        to: "lena@adatum.test",
        subject: 'Checkout fails with "card declined"',
        inReplyTo: "<checkout-2201@adatum.test>",
        body: "Hi Lena,\nWe are looking into the declined cards now.",
      },
    );
    await shot(page, "support-ticket-replied");

    await ticket.getByRole("button", { name: "Escalate" }).click();
    await ticket.getByText("Ticket escalated to human review").waitFor();
    await ticket.getByText("Escalated to Human — Escalated by support agent").waitFor();
    await ticket.getByRole("button", { name: "Resolve" }).click();
    await ticket.getByText("Ticket resolved").waitFor();
    await ticket.getByTestId("ticket-status").getByText("Resolved").waitFor();
    await ticket.getByRole("button", { name: "Close" }).click();
    await ticket.getByTestId("ticket-status").getByText("Closed").waitFor();
    assert.equal(await ticket.getByRole("button", { name: /^(Escalate|Resolve|Close)$/ }).count(), 0);
    // Gone from Active, still open on the right.
    await row(page, "Checkout fails").waitFor({ state: "detached" });
    assert.deepEqual((await writes("support:")).map(([p]) => p).slice(-3), ["support:escalateToHuman", "support:resolveTicket", "support:closeTicket"]);
    await shot(page, "support-ticket-closed");
  });

  it("empties a typed reply when another ticket is chosen, and keeps the documentation fields", async () => {
    const page = await support();
    await row(page, "Checkout fails").click();
    await view(page).getByPlaceholder("Type your reply...").fill("Meant for Lena only");
    await view(page).getByPlaceholder("Article title").fill("Declined cards");
    await row(page, "Dashboard charts load slowly").click();
    await view(page).getByText("Escalated to Human — Customer asked for a call").waitFor();
    assert.equal(await view(page).getByPlaceholder("Type your reply...").inputValue(), "");
    assert.equal(await view(page).getByPlaceholder("Article title").inputValue(), "Declined cards");
    assert.equal(await view(page).getByRole("switch", { name: "Send via Email" }).count(), 0);

    // A pushed version of the record scrolls the conversation to its end.
    const charts = (await h.rows<{ _id: string; subject: string; messages: unknown[] }>("supportTickets")).find(
      (t) => t.subject === "Dashboard charts load slowly",
    )!;
    const more = Array.from({ length: 30 }, (_, i) => ({
      id: `more-${i}`,
      sender: "customer",
      senderName: "Marco Silva",
      content: `Follow-up ${i}`,
      timestamp: Date.now(),
      isAiGenerated: false,
    }));
    await h.patch("supportTickets", charts._id, { messages: [...charts.messages, ...more] });
    await view(page).getByText("Follow-up 29").waitFor();
    await page.waitForFunction(() => {
      const box = document.querySelector<HTMLElement>('[data-testid="conversation"]')!;
      return box.scrollHeight > box.clientHeight && Math.abs(box.scrollTop + box.clientHeight - box.scrollHeight) <= 2;
    });
    await shot(page, "support-conversation-scrolled");
  });

  it("indexes a documentation page, and shows a page the service cannot read", async () => {
    const page = await support();
    await row(page, "Password reset mail").click();
    const docs = view(page).getByTestId("index-documentation");
    await docs.getByPlaceholder("https://docs.example.com/article").fill("https://help.northwind.test/articles/password-reset");
    await docs.getByPlaceholder("Article title").fill("Password reset mails");
    await docs.getByRole("button", { name: "Index" }).click();
    const result = docs.getByTestId("index-result");
    await result.getByText(/^Indexed \d+ chars$/).waitFor();
    const indexed = (await h.rows<{ title: string; sourceUrl?: string; content: string }>("knowledgeEntries")).find(
      (e) => e.sourceUrl === "https://help.northwind.test/articles/password-reset",
    )!;
    assert.equal(await result.textContent(), `Indexed ${indexed.content.length} chars`);
    assert.equal(await docs.getByPlaceholder("Article title").inputValue(), "");

    await docs.getByPlaceholder("https://docs.example.com/article").fill("https://help.northwind.test/articles/missing");
    await docs.getByPlaceholder("Article title").fill("Missing");
    await docs.getByRole("button", { name: "Index" }).click();
    await result.getByText("Could not fetch https://help.northwind.test/articles/missing: 404 Not Found").waitFor();
    assert.equal(await docs.getByPlaceholder("Article title").inputValue(), "Missing");
    await shot(page, "support-indexing");
  });

  it("keeps the reply stored and says so when its e-mail fails", async () => {
    const page = await support();
    await row(page, "Invoice shows the wrong VAT number").click();
    const ticket = view(page);
    await ticket.getByRole("switch", { name: "Send via Email" }).click();
    await ticket.getByPlaceholder("Type your reply...").fill("The corrected invoice is attached.");
    await h.failNext("actions/syncEmail:sendReply", "SMTP server refused the connection");
    await ticket.getByRole("button", { name: "Send", exact: true }).click();
    await page.getByText("Failed to send email: SMTP server refused the connection").waitFor();
    await ticket.getByTestId("conversation").getByText("The corrected invoice is attached.").waitFor();
    assert.equal(await ticket.getByPlaceholder("Type your reply...").inputValue(), "");
    assert.deepEqual(await outbox(), []);
    await shot(page, "support-email-failed");
  });

  it("keeps the text, mails nothing and says why in a toast when storing the reply fails", async () => {
    const page = await support();
    await row(page, "Invoice shows the wrong VAT number").click();
    const ticket = view(page);
    await ticket.getByRole("switch", { name: "Send via Email" }).click();
    await ticket.getByPlaceholder("Type your reply...").fill("Second try");
    await h.failNext("support:addReply", "Ticket is locked");
    await ticket.getByRole("button", { name: "Send", exact: true }).click();
    await toast(page, "Ticket is locked").waitFor();
    // Send comes back once the refusal arrived, with the text still in the box.
    await page.waitForFunction(() => {
      const send = [...document.querySelectorAll<HTMLButtonElement>('[data-testid="ticket-view"] button')].find((b) => b.textContent === "Send");
      return send !== undefined && !send.disabled;
    });
    assert.equal((await writes("support:addReply")).length, 1);
    assert.equal(await ticket.getByPlaceholder("Type your reply...").inputValue(), "Second try");
    assert.deepEqual(await writes("actions/syncEmail:sendReply"), []);
    await shot(page, "support-reply-refused");
  });
});

describe("who sees the support page", () => {
  // No role gate: every member of the organisation works the queue.
  for (const who of ["olivia", "adam", "mia", "victor"] as const) {
    it(`shows ${who} the queue`, async () => {
      const page = await h.signIn(who);
      await openTab(page, "support");
      await row(page, "Checkout fails").waitFor();
    });
  }
});

describe("support rules", () => {
  async function rules(): Promise<Page> {
    const page = await support();
    await answerConfirmations(page);
    await page.getByRole("button", { name: "Rules", exact: true }).click();
    await page.getByTestId("support-rules").getByTestId("rule-row").first().waitFor();
    return page;
  }

  it("chooses Hybrid, and tells a failed change", async () => {
    const page = await rules();
    const selector = page.getByTestId("support-autonomy");
    await selector.getByText("Paused").waitFor();
    await selector.getByRole("button", { name: "Hybrid" }).click();
    await page.getByText("Support automation: Hybrid").waitFor();
    await selector.getByText("Live").waitFor();
    await selector.getByText(/Auto-sends clearly-positive/).waitFor();
    assert.deepEqual(await writes("settings:setSupportAutonomy"), [["settings:setSupportAutonomy", { autonomy: "hybrid" }]]);
    await h.failNext("settings:setSupportAutonomy", "Not allowed right now");
    await selector.getByRole("button", { name: "Auto" }).click();
    await page.getByText("Not allowed right now").waitFor();
    assert.equal(await selector.getByRole("button", { name: "Hybrid" }).getAttribute("aria-pressed"), "true");
    await shot(page, "support-autonomy");
  });

  it("adds a template twice, a new rule with a condition and an action, shows its history and deletes a rule", async () => {
    const page = await rules();
    const panel = page.getByTestId("support-rules");
    const seeded = (await h.rows("supportRules")).length;
    for (let i = 0; i < 2; i++) {
      await panel.getByRole("button", { name: "Use Template" }).click();
      await panel.getByRole("menuitem", { name: /Tag billing tickets/ }).click();
    }
    const billing = panel.getByTestId("rule-row").filter({ hasText: "Tag billing tickets" });
    await billing.nth(1).waitFor();
    assert.equal(await billing.count(), 2);
    await panel.getByText(`${seeded + 2} rules configured`, { exact: false }).waitFor();

    await panel.getByRole("button", { name: "+ New Rule" }).click();
    const editor = page.getByTestId("rule-editor");
    await editor.getByPlaceholder("e.g. Auto-escalate urgent tickets").fill("Close spam ");
    await editor.getByLabel("Trigger").selectOption("reply_received");
    await editor.getByLabel("Priority (lower = runs first)").fill("5");
    await editor.getByRole("button", { name: "+ Add Condition" }).click();
    await editor.getByLabel("Condition field").selectOption("subject");
    await editor.getByLabel("Condition operator").selectOption("contains");
    await editor.getByLabel("Condition value").fill("lottery");
    await editor.getByRole("button", { name: "+ Add Action" }).click();
    await editor.getByLabel("Action type").selectOption("close");
    await editor.getByLabel("Action value").fill("Spam");
    await shot(page, "support-rule-editor");
    await editor.getByRole("button", { name: "Create Rule" }).click();
    await editor.waitFor({ state: "detached" });
    const created = (await writes("supportRules:create")).map(([, a]) => a);
    assert.deepEqual(created.at(-1), {
      name: "Close spam ",
      trigger: "reply_received",
      priority: 5,
      conditions: [{ field: "subject", operator: "contains", value: "lottery" }],
      actions: [{ type: "close", value: "Spam" }],
      enabled: true,
    });
    const spam = panel.getByTestId("rule-row").filter({ hasText: "Close spam" });
    await spam.getByText("If: subject contains lottery | Then: close: Spam").waitFor();

    await spam.hover();
    await spam.getByRole("button", { name: "View history" }).click();
    const history = page.getByTestId("rule-history");
    await history.getByText("Trigger: reply received").waitFor();
    await history.getByText("Conditions: subject contains lottery").waitFor();
    await history.getByText("Never").waitFor();
    await shot(page, "support-rule-history");
    await history.getByRole("button", { name: "Close" }).click();

    await spam.hover();
    await spam.getByRole("button", { name: "Delete rule" }).click();
    await spam.waitFor({ state: "detached" });
    await panel.getByText(`${seeded + 2} rules configured`, { exact: false }).waitFor();
    assert.equal((await writes("supportRules:remove")).length, 1);
    await shot(page, "support-rules");
  });
});
