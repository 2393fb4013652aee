// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { importEdges, layeringProblems, type ImportEdge } from "./layering";

const edge = (from: string, specifier: string): ImportEdge => {
  const dir = from.split("/").slice(0, -1);
  for (const part of specifier.split("/")) {
    if (part === "..") dir.pop();
    else if (part !== ".") dir.push(part);
  }
  return { from, specifier, to: dir.join("/") };
};

describe("the layering rules", () => {
  it.each([
    ["an area importing the design system", "tasks/TaskBoard.tsx", "../frame/design", 0],
    ["an area importing the page registry", "pages/work/BriefsPanel.tsx", "../../frame/nav/tabs", 0],
    ["an area importing its own module", "pages/work/BriefsPanel.tsx", "./briefsModel", 0],
    ["an area importing test support", "home/Page.test.tsx", "../test/backendMock", 0],
    ["a later frame layer importing an earlier one", "frame/shell/AppShell.tsx", "../page/PageLoader", 0],
    ["auth and chrome, one rank", "frame/chrome/TopBar.tsx", "../auth/authErrors", 0],
    ["the entry point importing anything", "main.tsx", "./frame/boot/start", 0],
    ["an area importing the shell", "tasks/TaskBoard.tsx", "../frame/shell/handOver", 1],
    ["an area importing the chrome", "home/X.tsx", "../frame/chrome/sidebarItems", 1],
    ["an area importing boot", "settings/S.tsx", "../frame/boot/theme", 1],
    ["an area importing sign-in", "settings/S.tsx", "../frame/auth/authErrors", 1],
    ["an area importing another area", "pages/business/UsagePage.tsx", "../work/DevicesPage", 1],
    ["a top-level area importing a page area", "home/X.tsx", "../pages/work/BriefsPanel", 1],
    ["the design system importing the back end", "frame/design/atoms.tsx", "../backend/hooks", 1],
    ["the page layer importing boot", "frame/page/PublicFrameView.tsx", "../boot/LoadingMark", 1],
    ["the chrome importing the shell", "frame/chrome/TopBar.tsx", "../shell/tabs", 1],
    ["a folder that is no known layer", "frame/widgets/W.tsx", "../design", 1],
    ["a frame layer's test reading a later layer", "frame/nav/pageTable.test.ts", "../chrome/sidebarItems", 0],
    ["an area's test importing the shell", "tasks/TaskBoard.test.tsx", "../frame/shell/AppShell", 1],
    ["the shell importing an area component", "frame/shell/AppShell.tsx", "../../tasks/AgentDetailPanel", 1],
    ["the nav layer loading an area page lazily", "frame/nav/pageTable.ts", "../../home/DailyBriefingPage", 1],
    ["the shell importing the app's page registry", "frame/shell/TabPage.tsx", "../../pageRegistry", 1],
    ["a frame test mounting the app's page registry", "frame/shell/AppShell.test.tsx", "../../pageRegistry", 0],
  ])("%s", (_title, from, specifier, count) => {
    expect(layeringProblems([edge(from, specifier)])).toHaveLength(count);
  });

  const packageEdge = (from: string, name: string): ImportEdge => ({ from, specifier: name, to: name, package: true });
  it.each([
    ["a model importing React", packageEdge("tasks/board/model.ts", "react"), 1],
    ["a named model importing React's DOM", packageEdge("home/ask/askModel.ts", "react-dom"), 1],
    ["a model importing the back-end hooks", edge("pages/work/briefs/model.ts", "../../../frame/backend/hooks"), 1],
    ["a model importing the back-end records", edge("pages/work/briefs/model.ts", "../../../frame/backend/api"), 0],
    ["a model importing a date package", packageEdge("tasks/board/model.ts", "date-fns"), 0],
    ["a hook importing React", packageEdge("tasks/board/useBoard.ts", "react"), 0],
    ["a model's test importing React", packageEdge("tasks/board/model.test.ts", "react"), 0],
  ])("%s", (_title, e, count) => {
    expect(layeringProblems([e])).toHaveLength(count);
  });

  it.each([
    [
      "files of several folders importing each other round",
      [
        edge("settings/common/frame.tsx", "../settingsTabs"),
        edge("settings/settingsTabs.ts", "./agents/AgentsPanel"),
        edge("settings/agents/AgentsPanel.tsx", "../common/frame"),
      ],
      [
        'cycle between folders of settings (settings, settings/agents, settings/common): settings/agents/AgentsPanel.tsx imports "../common/frame"; settings/common/frame.tsx imports "../settingsTabs"; settings/settingsTabs.ts imports "./agents/AgentsPanel"',
      ],
    ],
    [
      "two files of one folder importing each other",
      [edge("tasks/board/a.ts", "./b"), edge("tasks/board/b.ts", "./a")],
      [],
    ],
    [
      "folders reaching each other without a file cycle",
      [edge("tasks/Page.tsx", "./board/Board"), edge("tasks/board/Board.tsx", "../hues")],
      [],
    ],
    [
      "the same round between two areas' folders, each area on its own way",
      [edge("tasks/board/a.ts", "../run/b"), edge("home/run/b.ts", "../board/a")],
      [],
    ],
  ])("%s", (_title, edges, problems) => {
    expect(layeringProblems(edges)).toEqual(problems);
  });

  it("names the file, the import and the rule", () => {
    expect(layeringProblems([edge("tasks/TaskBoard.tsx", "../frame/shell/handOver")])).toEqual([
      'tasks/TaskBoard.tsx imports "../frame/shell/handOver" (tasks → frame/shell): a page area imports beyond frame/{design,backend,desktop,nav,page}',
    ]);
  });

  it("finds a cycle between frame layers once, with one import for each step", () => {
    const problems = layeringProblems([
      edge("frame/chrome/TopBar.tsx", "../auth/authErrors"),
      edge("frame/auth/SignInPage.tsx", "../chrome/ThemeToggle"),
      edge("frame/auth/other.ts", "../chrome/agentId"),
    ]);
    expect(problems).toEqual([
      'cycle between frame layers frame/auth → frame/chrome → frame/auth: frame/auth/SignInPage.tsx imports "../chrome/ThemeToggle"; frame/chrome/TopBar.tsx imports "../auth/authErrors"',
    ]);
  });

  it("reads static, dynamic and type-only imports and re-exports, packages by name, leaving comments out", () => {
    const src = mkdtempSync(join(tmpdir(), "layering-"));
    try {
      mkdirSync(join(src, "tasks"));
      writeFileSync(
        join(src, "tasks", "Board.tsx"),
        [
          'import { a } from "../frame/design";',
          'import type { B } from "../frame/shell/b";',
          'export { c } from "./c";',
          'const D = lazy(() => import("../pages/work/D"));',
          'import React from "react";',
          '// import x from "../frame/boot/commented";',
        ].join("\n"),
      );
      expect(importEdges(src)).toEqual([
        { from: "tasks/Board.tsx", specifier: "../frame/design", to: "frame/design" },
        { from: "tasks/Board.tsx", specifier: "../frame/shell/b", to: "frame/shell/b" },
        { from: "tasks/Board.tsx", specifier: "./c", to: "tasks/c" },
        { from: "tasks/Board.tsx", specifier: "../pages/work/D", to: "pages/work/D" },
        { from: "tasks/Board.tsx", specifier: "react", to: "react", package: true },
      ]);
    } finally {
      rmSync(src, { recursive: true, force: true });
    }
  });
});

describe("the code under src", () => {
  it("keeps the layering", () => {
    expect(layeringProblems(importEdges(fileURLToPath(new URL("..", import.meta.url))))).toEqual([]);
  });
});
