// Screenshots of every sidebar page in both themes at 1400×900, to compare a
// page before and after a change of how it is built.
//
//   npx tsx e2e/pageShots.ts <folder>                 takes the pictures
//   npx tsx e2e/pageShots.ts <folder> --compare <old> also compares each with
//                                                     the same picture in <old>
//   DRUVO_SHOTS=tasks,team                            only these tabs
//
// The comparison counts the pixels that differ by more than a small amount
// in any channel and writes `<tab>-<theme>.diff.png` (changed pixels in red
// over a faded copy) for every pair that differs.
import { mkdirSync, readFileSync, existsSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import type { Page } from "playwright-core";
import { shownTab, sidebarEntries, startHarness } from "./harness";

const args = process.argv.slice(2);
const out = resolve(args[0] ?? "artifacts/page-shots");
const compareAt = args.indexOf("--compare");
const before = compareAt >= 0 ? resolve(args[compareAt + 1]!) : null;
const only = process.env.DRUVO_SHOTS?.split(",")
  .map((s) => s.trim())
  .filter(Boolean);

// The page functions below are plain script text: the TypeScript loader
// wraps named functions in a helper that does not exist inside the page.

// Waits until the page has stopped changing for a moment (data pushed, lazy
// code loaded), within a bound: a page with a running clock never rests.
const settleScript = `new Promise((done) => {
  let last = performance.now();
  const started = last;
  const seen = new MutationObserver(() => { last = performance.now(); });
  seen.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  const tick = () => {
    const now = performance.now();
    if (now - last > 700 || now - started > 6000) { seen.disconnect(); done(); }
    else setTimeout(tick, 100);
  };
  setTimeout(tick, 100);
})`;

// Compares two PNGs given as data addresses: the pixels differing by more
// than a small amount in any channel, and a picture of them in red over a
// faded copy of the second.
const compareScript = `async ([x, y]) => {
  const load = (src) => new Promise((ok, fail) => {
    const img = new Image();
    img.onload = () => ok(img);
    img.onerror = () => fail(new Error("image"));
    img.src = src;
  });
  const [ia, ib] = await Promise.all([load(x), load(y)]);
  const w = Math.max(ia.width, ib.width);
  const h = Math.max(ia.height, ib.height);
  const pixels = (img) => {
    const c = document.createElement("canvas");
    c.width = w; c.height = h;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, w, h);
  };
  const pa = pixels(ia), pb = pixels(ib);
  const diff = new ImageData(w, h);
  let changed = 0;
  for (let i = 0; i < pa.data.length; i += 4) {
    const d = Math.max(Math.abs(pa.data[i] - pb.data[i]), Math.abs(pa.data[i + 1] - pb.data[i + 1]), Math.abs(pa.data[i + 2] - pb.data[i + 2]));
    if (d > 24) { changed += 1; diff.data.set([255, 0, 0, 255], i); }
    else { const grey = (pb.data[i] + pb.data[i + 1] + pb.data[i + 2]) / 3; diff.data.set([grey, grey, grey, 60], i); }
  }
  const c = document.createElement("canvas");
  c.width = w; c.height = h;
  c.getContext("2d").putImageData(diff, 0, 0);
  return { changed, total: w * h, png: changed > 0 ? c.toDataURL("image/png") : "" };
}`;

async function settle(page: Page): Promise<void> {
  await page.evaluate(settleScript);
}

async function compare(page: Page, name: string): Promise<string> {
  const a = join(before!, `${name}.png`);
  const b = join(out, `${name}.png`);
  if (!existsSync(a)) return "no earlier picture";
  const toUrl = (file: string) => `data:image/png;base64,${readFileSync(file).toString("base64")}`;
  const result = (await page.evaluate(`(${compareScript})(${JSON.stringify([toUrl(a), toUrl(b)])})`)) as {
    changed: number;
    total: number;
    png: string;
  };
  if (result.png) writeFileSync(join(out, `${name}.diff.png`), Buffer.from(result.png.split(",")[1]!, "base64"));
  return `${((100 * result.changed) / result.total).toFixed(2)}% of pixels differ`;
}

async function main(): Promise<void> {
  mkdirSync(out, { recursive: true });
  const h = await startHarness();
  try {
    const page = await h.signIn("olivia");
    await page.setViewportSize({ width: 1400, height: 900 });
    const scratch = await (await h.context()).newPage();
    const report: string[] = [];
    for (const theme of ["dark", "light"] as const) {
      const dark = await page.evaluate(() => document.documentElement.classList.contains("dark"));
      if (dark !== (theme === "dark")) await page.getByTitle(/theme/i).first().click();
      for (const [item, tab] of sidebarEntries) {
        if (only && !only.includes(tab) && !only.includes(item)) continue;
        await page.locator(`[data-sidebar-item="${item}"]`).click();
        await shownTab(page, tab);
        await settle(page);
        const name = `${tab}-${theme}`;
        await page.screenshot({ path: join(out, `${name}.png`) });
        report.push(before ? `${name}: ${await compare(scratch, name)}` : `${name}: taken`);
        console.log(report.at(-1));
      }
    }
    writeFileSync(join(out, "report.txt"), `${report.join("\n")}\n`);
  } finally {
    await h.close();
  }
}

await main();
