import { performance } from "node:perf_hooks";
import { createElement, createElement as h } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import type { ReviewComment } from "../src/frame/backend/api";
import { CodePane } from "../src/tasks/code/CodePane";
import { describeFigure, type Figure } from "./figures";

// `npx tsx bench/codepane.ts`: the code review's pane, every line
// highlighted by itself, for a file of 500 and of 5,000 lines in one run,
// with a comment on every 50th line. Prints each size's timings and how the
// time grows: linear growth reads 10× for 10× the lines. The peer is a bare
// React list of as many plain lines, measured in the same run, which shows
// what the renderer itself adds on this machine. Growth is read from the
// fastest run of each size. DRUVO_BENCH_RUNS (default 10).

const RUNS = Number(process.env.DRUVO_BENCH_RUNS ?? 10);

function source(lines: number): string {
  return Array.from({ length: lines }, (_, i) => (i % 10 === 0 ? `export function f${i}(a: number): number {` : i % 10 === 9 ? "}" : `  const v${i} = a * ${i} + "text".length; // line ${i}`)).join("\n");
}

function comments(lines: number): ReviewComment[] {
  return Array.from({ length: lines / 50 }, (_, i) => ({ _id: `c${i}`, filePath: "src/big.ts", lineNumber: i * 50 + 1, content: "Look here", author: "Adam", createdAt: 0, resolved: i % 2 === 0 }));
}

function time(step: () => unknown): number[] {
  const samples: number[] = [];
  for (let run = 0; run < RUNS + 2; run++) {
    const t0 = performance.now();
    step();
    if (run >= 2) samples.push(performance.now() - t0); // the first runs warm the engine up
  }
  return samples;
}

const fastest = (s: number[]) => Math.min(...s);
const pane = (code: string, lines: number) =>
  renderToStaticMarkup(
    createElement(CodePane, { code, language: "typescript", label: "Modified", filePath: "src/big.ts", taskId: "t1", comments: comments(lines), addComment: async () => {}, resolveComment: () => {} }),
  );
const bare = (code: string) => renderToStaticMarkup(h("div", null, code.split("\n").map((line, i) => h("div", { key: i }, h("span", null, i + 1), h("span", null, line)))));

const sizes = [500, 5000] as const;
const panes: Figure[] = [];
const peers: Figure[] = [];
for (const n of sizes) {
  const code = source(n);
  const drawn = pane(code, n).split('data-line="').length - 1;
  if (drawn !== n) throw new Error(`the ${n}-line file drew ${drawn} lines`);
  panes.push({ name: `CodePane render, ${n} lines`, samples: time(() => pane(code, n)) });
  peers.push({ name: `bare line list, ${n} lines`, samples: time(() => bare(code)) });
}
for (const f of [...panes, ...peers]) console.log(describeFigure(f));
const growth = (f: Figure[]) => (fastest(f[1]!.samples) / fastest(f[0]!.samples)).toFixed(1);
console.log(`growth for 10x the lines: CodePane ${growth(panes)}x, bare list ${growth(peers)}x (linear reads 10x)`);
