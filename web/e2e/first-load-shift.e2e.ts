import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { BrowserContext } from "playwright-core";
import { describeWithHarness, sidebarEntries } from "./harness";

// Pages that do not jump when they load: every sidebar page's address opened
// afresh at 1400×900, its layout shifts (Chromium's layout-shift entries,
// those not caused by input) summed until the page has been still for a
// while. Above 0.02 a page counts as moving under the user's pointer.

const h = describeWithHarness();

const LIMIT = 0.02;
/** Pages loaded at once: enough to keep the file short, few enough not to starve the machine. */
const AT_ONCE = 3;

interface Shift {
  value: number;
  at: number;
  moved: string[];
}

// Plain script text: the TypeScript loader wraps named functions in a helper
// that does not exist inside the page. Collects the shifts from the start of
// the load (buffered) until none came for `quiet` ms, at least `least` ms
// after the load began and `after` ms after the call, at most `most` ms
// after the call.
const shiftsScript = `([quiet, least, after, most]) => new Promise((done) => {
  const called = performance.now();
  const shifts = [];
  const name = (node) => {
    if (!node || node.nodeType !== 1) return String(node && node.nodeName);
    const id = node.getAttribute("data-testid") || node.getAttribute("data-page") || node.getAttribute("data-sidebar-group");
    return node.tagName.toLowerCase() + (id ? "[" + id + "]" : node.className && typeof node.className === "string" ? "." + node.className.split(" ")[0] : "");
  };
  let last = 0;
  const seen = new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.hadRecentInput) continue;
      last = Math.max(last, e.startTime);
      shifts.push({
        value: e.value,
        at: Math.round(e.startTime),
        moved: (e.sources || []).map((s) => name(s.node) + " " + Math.round(s.currentRect.y - s.previousRect.y) + "px"),
      });
    }
  });
  seen.observe({ type: "layout-shift", buffered: true });
  const tick = () => {
    const now = performance.now();
    if ((now >= least && now - called >= after && now - last >= quiet) || now - called >= most) { seen.disconnect(); done(shifts); }
    else setTimeout(tick, 100);
  };
  tick();
})`;

async function firstLoadShifts(context: BrowserContext, tab: string): Promise<Shift[]> {
  const page = await context.newPage();
  try {
    await page.setViewportSize({ width: 1400, height: 900 });
    await page.goto(`/${tab}`);
    // The machine may be busy: the first load of a page can take many seconds.
    await page.locator(`[data-testid="page-area"][data-tab="${tab}"]`).waitFor({ timeout: 60_000 });
    return (await page.evaluate(`(${shiftsScript})([1500, 4000, 2000, 10000])`)) as Shift[];
  } finally {
    await page.close();
  }
}

describe("first load", () => {
  it("moves no sidebar page by more than a layout shift of 0.02", async () => {
    const signedIn = await h.signIn("olivia");
    const context = signedIn.context();
    await signedIn.close();
    const tabs = sidebarEntries.map(([, tab]) => tab);
    const measured: Array<{ tab: string; total: number; shifts: Shift[] }> = [];
    for (let i = 0; i < tabs.length; i += AT_ONCE) {
      const batch = tabs.slice(i, i + AT_ONCE);
      const results = await Promise.all(batch.map((tab) => firstLoadShifts(context, tab)));
      batch.forEach((tab, k) => measured.push({ tab, total: results[k]!.reduce((sum, s) => sum + s.value, 0), shifts: results[k]! }));
    }
    const report = measured.map(({ tab, total }) => `${tab} ${total.toFixed(3)}`).join(", ");
    console.log(`layout shift on first load: ${report}`);
    const jumpy = measured.filter((m) => m.total > LIMIT);
    assert.deepEqual(
      jumpy.map(
        ({ tab, total, shifts }) =>
          `${tab} ${total.toFixed(3)}: ${shifts.map((s) => `${s.value.toFixed(3)} at ${s.at} ms (${s.moved.join(", ")})`).join("; ")}`,
      ),
      [],
      `every page at most ${LIMIT}; measured ${report}`,
    );
  });
});
