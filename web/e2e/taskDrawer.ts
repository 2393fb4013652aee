import type { Locator, Page } from "playwright-core";
import { shownTab, type Harness } from "./harness";

// Shared by the browser tests of the task drawer and what opens in it: a
// task's seeded row, the board with one task's drawer open, and the
// arguments of the recorded calls of one function.

export interface TaskRow {
  _id: string;
  title: string;
  status: string;
  [field: string]: unknown;
}

/** The seeded task whose title holds `title`. */
export async function taskRow(h: Harness, title: string): Promise<TaskRow> {
  return (await h.rows<TaskRow>("tasks")).find((t) => t.title.includes(title))!;
}

/**
 * The board with the drawer of the task whose title holds `title`; with
 * `desktop`, inside the desktop client's bridge (see harness.signInDesktop).
 */
export async function openTask(h: Harness, title: string, options: { desktop?: boolean } = {}): Promise<{ page: Page; drawer: Locator }> {
  const page = options.desktop ? (await h.signInDesktop("olivia", { path: "/dashboard" })).page : await h.signIn("olivia", "/dashboard");
  await shownTab(page, "dashboard");
  await page.getByPlaceholder("Search tasks...").fill(title);
  await page.locator('[data-testid="task-card"]', { hasText: title }).first().click();
  const drawer = page.getByTestId("board-open-task");
  await drawer.getByTestId("drawer-title").filter({ hasText: title }).waitFor();
  return { page, drawer };
}

/** The arguments of every recorded call of `path`, in call order. */
export function callArgs(h: Harness, path: string): Promise<Array<Record<string, unknown>>> {
  return h.callsOf(path);
}
