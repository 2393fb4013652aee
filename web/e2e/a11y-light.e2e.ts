import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { describeWithHarness } from "./harness";
import { AxeReport, checkSignIn, checkSignedIn } from "./a11y";

// axe-core's WCAG 2.1 A and AA rules over every view in the light theme (see a11y.ts).

const h = describeWithHarness();

describe("accessibility (light theme)", () => {
  it("finds nothing serious or critical on the sign-in page, every page, settings tab and overlay", async () => {
    const report = new AxeReport("light");
    await checkSignIn(h, report, "light");
    await checkSignedIn(h, report, "light");
    for (const k of report.known) console.log(`[known] below the minimum contrast by design: ${k}`);
    assert.ok(report.views >= 40, `only ${report.views} views were checked`);
    const summary = report.write();
    assert.equal(report.findings.length, 0, summary);
  });
});
