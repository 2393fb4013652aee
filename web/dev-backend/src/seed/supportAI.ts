import type { SeedContext } from "./context";

// The documentation pages the support AI's stand-in can read, by address.
export function seedSupportAI({ db, organizationId }: SeedContext): void {
  const pages = [
    {
      url: "https://help.northwind.test/articles/declined-cards",
      content:
        "Why a card is declined at checkout\n\nA card is declined when the bank refuses the payment, the billing address does not match, or 3-D Secure was not completed. Ask the customer to retry with 3-D Secure enabled; if every card fails, check the payment provider's status page.",
    },
    {
      url: "https://help.northwind.test/articles/password-reset",
      content:
        "Password reset mails\n\nReset mails come from no-reply@northwind.test within two minutes. If none arrives, check the spam folder and the address on the account, then send a new link from Settings → Security.",
    },
    {
      url: "https://docs.northwind.test/billing/refunds",
      content: "Refunds\n\nRefunds are granted within 30 days of purchase and reach the customer's statement within 5 business days.",
    },
  ];
  for (const page of pages) db.insert("documentationPages", { organizationId, ...page });
}
