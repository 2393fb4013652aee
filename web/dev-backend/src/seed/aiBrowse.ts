import { minute, type SeedContext } from "./context";

/**
 * Northwind's AI Browse: the switch on, three logins (a passwordless Medium
 * one, a LinkedIn one with a password and a two-factor seed, a custom site
 * without a platform) and recent publishes in every state the queue shows,
 * newest first: one waiting for approval, two waiting for a code (with and
 * without the agent's prompt), running, queued, completed with its post,
 * one whose post address is not a web address, failed with its reason,
 * rejected, and one in a state the page does not know.
 */
export function seedAiBrowse({ db, organizationId, now }: SeedContext): void {
  db.patch("organizations", organizationId, { skyvernEnabled: true });
  const account = (fields: Record<string, unknown>) => db.insert("publishingAccounts", { organizationId, ...fields });
  const medium = account({
    label: "Northwind Medium",
    platform: "medium",
    domain: "medium.com",
    username: "editor@northwind.test",
    password: "",
    totpSeed: "",
  });
  const linkedin = account({
    label: "Northwind LinkedIn",
    platform: "linkedin_company",
    domain: "linkedin.com",
    username: "social@northwind.test",
    password: "seeded-linkedin-password",
    totpSeed: "SEEDEDTOTPSEEDXYZ",
  });
  const blog = account({ label: "Company blog", domain: "blog.northwind.test", username: "admin", password: "seeded-blog-password", totpSeed: "" });

  const labels: Record<string, [string, string]> = {
    [medium]: ["Northwind Medium", "medium"],
    [linkedin]: ["Northwind LinkedIn", "linkedin_company"],
    [blog]: ["Company blog", "custom"],
  };
  const runs: Array<[string, string, string | undefined, Record<string, unknown>]> = [
    [linkedin, "awaiting_approval", "Q3 hiring update", {}],
    [medium, "awaiting_2fa", "Why we rebuilt checkout", { twoFactorPrompt: "Medium e-mailed a sign-in code to editor@northwind.test — paste it here." }],
    [linkedin, "awaiting_2fa", undefined, {}],
    [blog, "running", "Release notes 4.2", {}],
    [medium, "queued", "Scaling our design system", {}],
    [medium, "completed", "Launch week recap", { resultUrl: "https://medium.com/@northwind/launch-week-recap-4f2a" }],
    [blog, "completed", "Old import", { resultUrl: "javascript:alert(1)" }],
    [linkedin, "failed", "Series B announcement", { errorMessage: "Login failed: the site asked for a captcha" }],
    [blog, "rejected", "Draft: pricing change", {}],
    [medium, "needs_manual_review", "Customer story: Fabrikam", {}],
  ];
  runs.forEach(([accountId, status, contentTitle, extra], i) => {
    const [accountLabel, platform] = labels[accountId]!;
    db.insert("publishRuns", {
      organizationId,
      publishingAccountId: accountId,
      platform,
      accountLabel,
      ...(contentTitle ? { contentTitle } : {}),
      content: `${contentTitle ?? "Untitled post"}\n\nA draft written by the marketing agent.`,
      status,
      ...extra,
      createdAt: now - (i + 1) * 37 * minute,
    });
  });
}
