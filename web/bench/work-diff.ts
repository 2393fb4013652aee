import { performance } from "node:perf_hooks";
import { createElement, createElement as h } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { parseUnifiedDiff } from "../src/areas/work/approvals/diff";
import { DiffView } from "../src/areas/work/approvals/DiffView";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/work-diff.ts`: the approvals inbox's diff, parsed and drawn
// as its line table, for 500 and for 5,000 changed lines in one run. Prints
// each size's timings and how the time grows: linear growth reads 10× for
// 10× the lines. The peer is a bare React table of as many rows, measured in
// the same run, which shows what the renderer itself adds on this machine.
// Growth is read from the fastest run of each size, the least disturbed by
// other work on a shared machine. DRUVO_BENCH_RUNS (default 20).

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 20);

/** A git diff of `changed` changed lines over files of 50 changes each, with context between them. */
function diffOf(changed: number): string {
  const out: string[] = [];
  for (let f = 0; f < changed / 50; f++) {
    out.push(
      `diff --git a/src/mod${f}.ts b/src/mod${f}.ts`,
      `index 111..222 100644`,
      `--- a/src/mod${f}.ts`,
      `+++ b/src/mod${f}.ts`,
      `@@ -1,75 +1,75 @@ export function f${f}() {`,
    );
    for (let i = 0; i < 25; i++) out.push(`   const keep${i} = ${i};`, `-  const old${i} = compute(${i});`, `+  const next${i} = compute(${i}) * 2;`);
  }
  return out.join("\n");
}

/** Timings of `step`, each the mean of `repeat` calls (short steps are repeated to be measurable). */
function time(content: string, step: (c: string) => unknown, repeat = 1): number[] {
  const samples: number[] = [];
  for (let run = 0; run < RUNS + 3; run++) {
    const t0 = performance.now();
    for (let i = 0; i < repeat; i++) step(content);
    const took = (performance.now() - t0) / repeat;
    if (run >= 3) samples.push(took); // the first runs warm the engine up
  }
  return samples;
}

const fastest = (s: number[]) => Math.min(...s);

/** The peer: a bare table with as many rows and cells, no parsing and no classes. */
function bareTable(rows: number): string {
  return renderToStaticMarkup(
    h(
      "table",
      null,
      h(
        "tbody",
        null,
        Array.from({ length: rows }, (_, i) =>
          h("tr", { key: i }, h("td", null, i), h("td", null, i), h("td", null, "+"), h("td", null, `  const next${i} = compute(${i}) * 2;`)),
        ),
      ),
    ),
  );
}

const sizes = [500, 5000] as const;
const parse: Figure[] = [];
const render: Figure[] = [];
const peer: Figure[] = [];
for (const n of sizes) {
  const content = diffOf(n);
  const files = parseUnifiedDiff(content);
  const lines = files.reduce((sum, f) => sum + f.additions + f.deletions, 0);
  if (lines !== n) throw new Error(`the ${n}-line diff parsed into ${lines} changed lines`);
  const html = renderToStaticMarkup(createElement(DiffView, { content }));
  const rows = html.split("<tr").length - 1;
  if (rows !== n * 1.5) throw new Error(`the ${n}-line diff drew ${rows} rows`);
  parse.push({ name: `parseUnifiedDiff, ${n} changed lines`, samples: time(content, parseUnifiedDiff, 20) });
  render.push({ name: `DiffView render, ${n} changed lines`, samples: time(content, (c) => renderToStaticMarkup(createElement(DiffView, { content: c }))) });
  peer.push({ name: `peer: bare table, ${rows} rows`, samples: time(content, () => bareTable(rows)) });
}

for (const f of [...parse, ...render, ...peer]) console.log(describeFigure(f));
const ratio = (figs: Figure[]) => fastest(figs[1]!.samples) / fastest(figs[0]!.samples);
console.log(
  `growth for 10× the lines: parse ${ratio(parse).toFixed(1)}×, render ${ratio(render).toFixed(1)}×, peer ${ratio(peer).toFixed(1)}× (linear is 10×)`,
);
