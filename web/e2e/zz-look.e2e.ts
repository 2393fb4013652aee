import { after, before, it } from "node:test";
import { openTab, shot, startHarness, type Harness } from "./harness";
let h: Harness;
before(async () => { h = await startHarness(); });
after(async () => { await h.close(); });
it("looks", async () => {
  const page = await h.signIn("olivia");
  await page.setViewportSize({ width: 1440, height: 1000 });
  await openTab(page, "overview");
  await page.waitForTimeout(2500);
  await shot(page, "look-overview", { fullPage: true });
  await openTab(page, "fleet", "swarm");
  await page.waitForTimeout(2500);
  await shot(page, "look-fleet", { fullPage: true });
});
