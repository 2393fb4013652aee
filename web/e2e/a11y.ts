import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { artifactsDir, shot, shownTab, sidebarEntries, type Harness } from "./harness";

// The accessibility check in Chromium: axe-core's WCAG 2.1 A and AA rules
// over the sign-in page, every sidebar page, every settings tab and the
// four overlays (command palette, account menu, notifications panel, task
// drawer) in one theme. The rules, the impacts that fail and the design's
// known contrast shortfalls are the window sweep's (tests/gui/page_sweep.js),
// whose script runs here in front of axe's own source as it does there.

export type Theme = "light" | "dark";

const require = createRequire(import.meta.url);
const inPage = `${readFileSync(require.resolve("axe-core/axe.min.js"), "utf8")}\n${readFileSync(
  fileURLToPath(new URL("../../tests/gui/page_sweep.js", import.meta.url)),
  "utf8",
)}`;

/** What the in-page check answers for one view. */
interface ViewResult {
  findings: string[];
  known: string[];
}

/** Runs a body of the sweep's page functions (with axe) inside the page. */
function inPageCall<T>(page: Page, body: string): Promise<T> {
  return page.evaluate(`(async () => {\n${inPage}\n${body}\n})()`) as Promise<T>;
}

/** Everything the check found, per view ("settings-ai (dark)"). */
export class AxeReport {
  readonly findings: string[] = [];
  readonly known = new Set<string>();
  views = 0;

  constructor(private readonly theme: Theme) {}

  /** Lets the view settle, pictures it and runs the rules over it. */
  async look(page: Page, view: string): Promise<void> {
    const where = `${view} (${this.theme})`;
    if (!(await inPageCall<boolean>(page, "return await sweepSettle(20000);"))) this.findings.push(`${where}: did not settle within 20 s`);
    await shot(page, `a11y/${view}-${this.theme}`);
    const found = await inPageCall<ViewResult | { error: string }>(page, "return await sweepAxe();");
    if ("error" in found) {
      this.findings.push(`${where}: the check did not run: ${found.error}`);
      return;
    }
    for (const f of found.findings) this.findings.push(`${where}: ${f}`);
    for (const k of found.known) this.known.add(k.slice(0, k.indexOf(":")));
    this.views += 1;
  }

  /**
   * The findings grouped by rule, and within a rule each element's finding
   * once with the views it was found on: what a failing run prints.
   */
  summary(): string {
    const byRule = new Map<string, Map<string, string[]>>();
    for (const f of this.findings) {
      const m = /^(.+?) \((?:light|dark)\): (([a-z0-9-]+): .*)$/.exec(f);
      const [view, what, rule] = m ? [m[1]!, m[2]!, m[3]!] : ["", f, "check"];
      const rows = byRule.get(rule) ?? new Map<string, string[]>();
      rows.set(what, [...(rows.get(what) ?? []), view]);
      byRule.set(rule, rows);
    }
    const lines = [`${this.findings.length} serious or critical findings on ${this.views} views (${this.theme} theme):`];
    for (const [rule, rows] of [...byRule].sort(([a], [b]) => a.localeCompare(b))) {
      lines.push(`== ${rule}: ${[...rows.values()].reduce((n, v) => n + v.length, 0)} findings, ${rows.size} distinct`);
      for (const [what, views] of rows) lines.push(`  ${what.slice(rule.length + 2)}\n      on ${views.join(", ")}`);
    }
    return lines.join("\n");
  }

  /** Writes the summary to artifacts/a11y/findings-<theme>.txt and answers it. */
  write(): string {
    const text = this.summary();
    mkdirSync(join(artifactsDir, "a11y"), { recursive: true });
    writeFileSync(join(artifactsDir, "a11y", `findings-${this.theme}.txt`), `${text}\n`);
    return text;
  }
}

async function setTheme(page: Page, theme: Theme): Promise<void> {
  const dark = theme === "dark";
  if ((await page.evaluate(() => document.documentElement.classList.contains("dark"))) !== dark) await page.getByTitle("Toggle theme").click();
  await page.waitForFunction((d) => document.documentElement.classList.contains("dark") === d, dark);
}

/** The sign-in page: it has no theme button of its own and follows the root's class. */
export async function checkSignIn(h: Harness, report: AxeReport, theme: Theme): Promise<void> {
  const page = await h.newPage();
  await page.goto("/");
  await page.getByRole("heading", { name: "Welcome back!" }).waitFor();
  await page.evaluate((dark) => document.documentElement.classList.toggle("dark", dark), theme === "dark");
  await report.look(page, "signin");
}

/** Every sidebar page, every settings tab and the four overlays, signed in as the owner. */
export async function checkSignedIn(h: Harness, report: AxeReport, theme: Theme): Promise<void> {
  const page = await h.signIn("olivia");
  await page.setViewportSize({ width: 1400, height: 900 });
  await setTheme(page, theme);

  for (const [item, tab] of sidebarEntries) {
    await page.locator(`[data-sidebar-item="${item}"]`).click();
    await shownTab(page, tab);
    await report.look(page, item);
  }

  await page.locator(`[data-sidebar-item="settings"]`).click();
  await shownTab(page, "settings");
  const tabs = page.locator('nav[aria-label="Settings sections"] button');
  // The page may still be held back for its first answers: count once it is drawn.
  await tabs.first().waitFor();
  const count = await tabs.count();
  for (let i = 0; i < count; i += 1) {
    await tabs.nth(i).click();
    await page.waitForFunction((n) => document.querySelectorAll('nav[aria-label="Settings sections"] button')[n]?.getAttribute("aria-current") === "page", i);
    // The page names the open tab's link in its tip: "#settings/<key>".
    const link =
      (await page
        .locator(".settings-tip code")
        .first()
        .textContent()
        .catch(() => null)) ?? "";
    await report.look(page, link.startsWith("#settings/") ? `settings-${link.slice(10)}` : `settings-${i}`);
  }

  // The overlays, each opened from the board and closed again.
  await page.locator(`[data-sidebar-item="tasks"]`).click();
  await shownTab(page, "dashboard");

  await page.keyboard.press("Control+k");
  await page.getByPlaceholder("Where do you want to go...").waitFor();
  await report.look(page, "command-palette");
  await page.keyboard.press("Escape");
  await page.getByPlaceholder("Where do you want to go...").waitFor({ state: "detached" });

  await page.locator(".druvo-sidebar-account").click();
  await page.locator('[role="menu"]').waitFor();
  await report.look(page, "account-menu");
  await page.locator(".druvo-sidebar-account").click();
  await page.locator('[role="menu"]').waitFor({ state: "detached" });

  await page.getByTestId("notification-bell").click();
  await page.getByTestId("notification-panel").waitFor();
  await report.look(page, "notifications");
  await page.getByTestId("notification-bell").click();
  await page.getByTestId("notification-panel").waitFor({ state: "detached" });

  await page.locator('[data-testid="task-card"]').first().click();
  await page.getByTestId("board-open-task").waitFor();
  await report.look(page, "task-drawer");
}
