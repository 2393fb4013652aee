// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { importEdges, layeringProblems, type ImportEdge } from "./layering";

const edge = (from: string, specifier: string, how: Partial<ImportEdge> = {}): ImportEdge => {
  const dir = from.split("/").slice(0, -1);
  for (const part of specifier.split("/")) {
    if (part === "..") dir.pop();
    else if (part !== ".") dir.push(part);
  }
  return { from, specifier, to: dir.join("/"), ...how };
};

describe("the layering rules", () => {
  it.each([
    ["an area importing the design system", "areas/tasks/board/TaskBoard.tsx", "../../../frame/design", 0],
    ["an area importing the page registry", "areas/work/briefs/BriefsPanel.tsx", "../../../frame/nav", 0],
    ["an area importing its own module", "areas/work/briefs/BriefsPanel.tsx", "./model", 0],
    ["an area importing test support", "areas/home/chat/Page.test.tsx", "../../../test/backendMock", 0],
    ["a later frame layer importing an earlier one", "frame/shell/AppShell.tsx", "../page", 0],
    ["auth and chrome, one rank", "frame/chrome/TopBar.tsx", "../auth", 0],
    ["the entry point importing anything", "main.tsx", "./frame/boot", 0],
    ["an area importing the shell", "areas/tasks/board/TaskBoard.tsx", "../../../frame/shell", 1],
    ["an area importing the chrome", "areas/home/X.tsx", "../../frame/chrome", 1],
    ["an area importing boot", "areas/settings/S.tsx", "../../frame/boot", 1],
    ["an area importing sign-in", "areas/settings/S.tsx", "../../frame/auth", 1],
    ["an area importing another area", "areas/business/costs/UsagePage.tsx", "../../work/devices/DevicesPage", 1],
    ["a file of an area's own importing another area", "areas/home/keys.ts", "../work/briefs/BriefsPanel", 1],
    ["the design system importing the back end", "frame/design/atoms.tsx", "../backend", 1],
    ["the page layer importing boot", "frame/page/PublicFrameView.tsx", "../boot", 1],
    ["the chrome importing the shell", "frame/chrome/TopBar.tsx", "../shell", 1],
    ["a folder that is no known layer", "frame/widgets/W.tsx", "../design", 1],
    ["a frame layer's test reading a later layer", "frame/nav/pageTable.test.ts", "../chrome", 0],
    ["an area's test importing the shell", "areas/tasks/board/TaskBoard.test.tsx", "../../../frame/shell", 1],
    ["the shell importing an area component", "frame/shell/AppShell.tsx", "../../areas/tasks/activity/AgentDetailPanel", 1],
    ["the nav layer loading an area page lazily", "frame/nav/pageTable.ts", "../../areas/home/overview/DailyBriefingPage", 1],
    ["the shell importing the app's page registry", "frame/shell/TabPage.tsx", "../../pageRegistry", 1],
    ["a frame test mounting the app's page registry", "frame/shell/AppShell.test.tsx", "../../pageRegistry", 0],
  ])("%s", (_title, from, specifier, count) => {
    expect(layeringProblems([edge(from, specifier)])).toHaveLength(count);
  });

  it.each([
    ["an area naming a layer's index file", edge("areas/work/briefs/BriefsPanel.tsx", "../../../frame/nav/index"), 0],
    ["an area reaching past the index", edge("areas/work/briefs/BriefsPanel.tsx", "../../../frame/nav/handOver"), 1],
    ["an area reaching into a sub-folder past the index", edge("areas/tasks/board/TaskBoard.tsx", "../../../frame/backend/api/tasks"), 1],
    ["an area using a layer's door", edge("areas/home/chat/ChatMessageView.tsx", "../../../frame/design/markdown"), 0],
    ["an area reaching past a door", edge("areas/home/chat/ChatMessageView.tsx", "../../../frame/design/markdown/MarkdownOutput"), 1],
    ["a later layer reaching past an earlier one's index", edge("frame/shell/AppShell.tsx", "../page/PageLoader"), 1],
    ["a layer's test reaching past another layer's index", edge("frame/nav/pageTable.test.ts", "../chrome/sidebarItems"), 1],
    ["the app's top reaching past the index", edge("App.tsx", "./frame/shell/AppShell"), 1],
    ["a layer's own files naming each other", edge("frame/shell/AppShell.tsx", "./derived"), 0],
    ["test support reaching into a layer", edge("test/backendMock.ts", "../frame/backend/hooks"), 0],
    ["a module loaded on demand", edge("frame/boot/start.tsx", "../desktop/authStore", { dynamic: true }), 0],
    ["an import for its effect alone", edge("frame/boot/start.tsx", "../design/fonts", { bare: true }), 0],
    ["a layer's stylesheet", edge("frame/shell/AppShell.tsx", "../chrome/chrome.css"), 0],
  ])("%s", (_title, e, count) => {
    expect(layeringProblems([e])).toHaveLength(count);
  });

  const packageEdge = (from: string, name: string): ImportEdge => ({ from, specifier: name, to: name, package: true });
  it.each([
    ["a model importing React", packageEdge("areas/tasks/board/model.ts", "react"), 1],
    ["a named model importing React's DOM", packageEdge("areas/home/chat/askModel.ts", "react-dom"), 1],
    ["a model importing the back-end hooks", edge("areas/work/briefs/model.ts", "../../../frame/backend", { names: ["api", "useQuery"] }), 1],
    ["a model importing the whole back-end layer", edge("areas/work/briefs/model.ts", "../../../frame/backend", { names: ["*"] }), 1],
    ["a model of the frame importing the hooks' file", edge("frame/page/chat/agentChatModel.ts", "../../backend/hooks"), 1],
    ["a model importing the back-end records", edge("areas/work/briefs/model.ts", "../../../frame/backend", { names: ["api", "callMessage"] }), 0],
    ["a model importing a date package", packageEdge("areas/tasks/board/model.ts", "date-fns"), 0],
    ["a hook importing React", packageEdge("areas/tasks/board/useBoard.ts", "react"), 0],
    ["a model's test importing React", packageEdge("areas/tasks/board/model.test.ts", "react"), 0],
  ])("%s", (_title, e, count) => {
    expect(layeringProblems([e])).toHaveLength(count);
  });

  it.each([
    [
      "files of several folders importing each other round",
      [
        edge("areas/settings/common/frame.tsx", "../settingsTabs"),
        edge("areas/settings/settingsTabs.ts", "./agents/AgentsPanel"),
        edge("areas/settings/agents/AgentsPanel.tsx", "../common/frame"),
      ],
      [
        'cycle between folders of areas/settings (areas/settings, areas/settings/agents, areas/settings/common): areas/settings/agents/AgentsPanel.tsx imports "../common/frame"; areas/settings/common/frame.tsx imports "../settingsTabs"; areas/settings/settingsTabs.ts imports "./agents/AgentsPanel"',
      ],
    ],
    ["two files of one folder importing each other", [edge("areas/tasks/board/a.ts", "./b"), edge("areas/tasks/board/b.ts", "./a")], []],
    [
      "two folders reaching each other without a file cycle",
      [edge("areas/tasks/Page.tsx", "./board/Board"), edge("areas/tasks/board/Board.tsx", "../hues")],
      [
        'folders of areas/tasks import each other both ways (areas/tasks ↔ areas/tasks/board): areas/tasks/Page.tsx imports "./board/Board"; areas/tasks/board/Board.tsx imports "../hues"',
      ],
    ],
    [
      "a folder's sheet imported back by a folder it imports",
      [
        edge("areas/work/briefs/BriefsPanel.tsx", "./editor/FrameEditor", { dynamic: true }),
        edge("areas/work/briefs/editor/FrameEditor.tsx", "../briefs.css", { bare: true }),
      ],
      [
        'folders of areas/work import each other both ways (areas/work/briefs ↔ areas/work/briefs/editor): areas/work/briefs/BriefsPanel.tsx imports "./editor/FrameEditor"; areas/work/briefs/editor/FrameEditor.tsx imports "../briefs.css"',
      ],
    ],
    [
      "a folder's test importing back",
      [edge("areas/settings/settings/tabs.ts", "../ai/AiPanel"), edge("areas/settings/ai/AiPanel.test.tsx", "../settings/SettingsPage")],
      [],
    ],
    ["folders importing one way", [edge("areas/tasks/board/TaskBoard.tsx", "../drawer/Drawer"), edge("areas/tasks/drawer/Drawer.tsx", "../common/model")], []],
    [
      "the same round between two areas' folders, each area on its own way",
      [edge("areas/tasks/board/a.ts", "../run/b"), edge("areas/home/run/b.ts", "../board/a")],
      [],
    ],
  ])("%s", (_title, edges, problems) => {
    expect(layeringProblems(edges)).toEqual(problems);
  });

  it("names the file, the import and the rule", () => {
    expect(layeringProblems([edge("areas/tasks/TaskBoard.tsx", "../../frame/shell")])).toEqual([
      'areas/tasks/TaskBoard.tsx imports "../../frame/shell" (areas/tasks → frame/shell): a page area imports beyond frame/{design,backend,desktop,nav,page}',
    ]);
    expect(layeringProblems([edge("areas/tasks/TaskBoard.tsx", "../../frame/nav/handOver")])).toEqual([
      'areas/tasks/TaskBoard.tsx imports "../../frame/nav/handOver" (areas/tasks → frame/nav): an import from outside frame/nav goes through its index ("frame/nav")',
    ]);
  });

  it("finds a cycle between frame layers once, with one import for each step", () => {
    const problems = layeringProblems([
      edge("frame/chrome/TopBar.tsx", "../auth"),
      edge("frame/auth/SignInPage.tsx", "../chrome"),
      edge("frame/auth/other.ts", "../chrome/index"),
    ]);
    expect(problems).toEqual([
      'cycle between frame layers frame/auth → frame/chrome → frame/auth: frame/auth/SignInPage.tsx imports "../chrome"; frame/chrome/TopBar.tsx imports "../auth"',
    ]);
  });

  it("reads static, dynamic and type-only imports and re-exports, packages by name, leaving comments out", () => {
    const src = mkdtempSync(join(tmpdir(), "layering-"));
    try {
      mkdirSync(join(src, "areas", "tasks"), { recursive: true });
      writeFileSync(
        join(src, "areas", "tasks", "Board.tsx"),
        [
          'import { a, type T } from "../../frame/design";',
          'import type { B } from "../../frame/shell/b";',
          'export { c } from "./c";',
          'const D = lazy(() => import("../work/D"));',
          'import React from "react";',
          'import * as hooks from "../../frame/backend";',
          'import "./board.css";',
          '// import x from "../../frame/boot/commented";',
        ].join("\n"),
      );
      const from = "areas/tasks/Board.tsx";
      expect(importEdges(src)).toEqual([
        { from, specifier: "../../frame/design", to: "frame/design", names: ["a"] },
        { from, specifier: "../../frame/shell/b", to: "frame/shell/b" },
        { from, specifier: "./c", to: "areas/tasks/c", names: ["c"] },
        { from, specifier: "../work/D", to: "areas/work/D", dynamic: true },
        { from, specifier: "react", to: "react", package: true, names: ["default"] },
        { from, specifier: "../../frame/backend", to: "frame/backend", names: ["*"] },
        { from, specifier: "./board.css", to: "areas/tasks/board.css", bare: true },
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
