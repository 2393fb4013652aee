import { createElement as h } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import type { ReviewComment } from "../../src/frame/backend";
import { CodePane } from "../../src/areas/tasks/code/CodePane";

// The page the code pane benchmark drives in Chromium: it draws a pane, or
// the bare list of the same plain lines, and answers how long the first
// paint took. Each text differs from the last so no cached highlighting
// helps.

const root = createRoot(document.getElementById("stage")!);
let run = 0;

function source(lines: number): string {
  const tag = run++;
  return Array.from({ length: lines }, (_, i) =>
    i === 0
      ? `// run ${tag}`
      : i % 10 === 0
        ? `export function f${i}(a: number): number {`
        : i % 10 === 9
          ? "}"
          : `  const v${i} = a * ${i} + "text".length; // line ${i}`,
  ).join("\n");
}

function comments(lines: number): ReviewComment[] {
  return Array.from({ length: lines / 50 }, (_, i) => ({
    _id: `c${i}`,
    filePath: "src/big.ts",
    lineNumber: i * 50 + 1,
    content: "Look here",
    author: "Adam",
    createdAt: 0,
    resolved: i % 2 === 0,
  }));
}

/** Resolves after the next frame has been painted. */
const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

async function timed(draw: () => void): Promise<number> {
  flushSync(() => root.render(null));
  await painted();
  const t0 = performance.now();
  flushSync(draw);
  await painted();
  return performance.now() - t0;
}

const waitFor = (test: () => boolean) =>
  new Promise<void>((resolve) => {
    const poll = () => (test() ? resolve() : requestAnimationFrame(poll));
    poll();
  });

const bench = {
  lines: () => document.querySelectorAll("[data-line]").length,
  async pane(lines: number): Promise<number> {
    const code = source(lines);
    return timed(() =>
      root.render(
        h(CodePane, {
          code,
          language: "typescript",
          label: "Modified",
          filePath: "src/big.ts",
          taskId: "t1",
          comments: comments(lines),
          addComment: async () => {},
          resolveComment: () => {},
        }),
      ),
    );
  },
  async bare(lines: number): Promise<number> {
    const code = source(lines);
    return timed(() =>
      root.render(
        h(
          "div",
          { style: { overflow: "auto", flex: 1 } },
          code.split("\n").map((line, i) => h("div", { key: i, "data-line": i + 1 }, h("span", null, i + 1), h("span", null, line))),
        ),
      ),
    );
  },
  /** Milliseconds from the first paint until the highlighted lines are shown. */
  async highlighted(): Promise<number> {
    const t0 = performance.now();
    await waitFor(() => document.querySelector('[data-highlighted="true"] .token') !== null);
    return performance.now() - t0;
  },
  /** Milliseconds from a scroll to `line` until that line is drawn. */
  async scrollTo(line: number): Promise<number> {
    const box = document.querySelector<HTMLElement>(".code-lines")!;
    const t0 = performance.now();
    box.scrollTop = (line - 1) * 18;
    await waitFor(() => document.querySelector(`[data-line="${line}"]`) !== null);
    await painted();
    return performance.now() - t0;
  },
};

Object.assign(window, { bench });
