import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { ReviewComment, TaskTracks } from "../../../frame/backend";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { CodePane } from "./CodePane";
import { CollabCodeView } from "./CollabCodeView";
import { GitChangesView } from "./GitChangesView";
import { prismLanguage } from "../../../frame/design/code";
import { codeLines, collabFiles, collabLanguageMap, diffLanguageMap, gitStatusBadges } from "./model";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

let n = 0;
const comment = (lineNumber: number, extra: Partial<ReviewComment> = {}): ReviewComment => ({
  _id: `c${n++}`,
  filePath: "src/a.ts",
  lineNumber,
  content: `note ${n}`,
  author: "Adam",
  createdAt: 0,
  resolved: false,
  ...extra,
});

describe("code review rules", () => {
  it.each([
    ["A", "A", "green"],
    ["D", "D", "red"],
    ["R", "R", "blue"],
    ["X", "M", "amber"],
    ["", "M", "amber"],
  ])("status %j is drawn as %s", (status, label, colour) => expect(gitStatusBadges(status)).toEqual({ label, colour }));

  it.each([
    ["src/App.TSX", "typescript", "tsx"],
    ["a.jsx", "javascript", "jsx"],
    ["run.sh", "shell", "bash"],
    ["icon.svg", "xml", "text"],
    ["Makefile", "plaintext", "text"],
    ["a.tar.gz", "plaintext", "text"],
    ["config.yml", "yaml", "yaml"],
  ])("%s: diff %s, collab %s", (path, diff, collab) => {
    expect(diffLanguageMap(path)).toBe(diff);
    expect(collabLanguageMap(path)).toBe(collab);
  });

  it.each([
    ["typescriptreact", "tsx"],
    ["shell", "bash"],
    ["xml", "markup"],
    ["plaintext", "text"],
    ["no-such-language", "text"],
    ["rust", "rust"],
  ])("highlighter id of %s is %s", (id, prism) => expect(prismLanguage(id)).toBe(prism));

  it("counts a trailing line break as one more, empty, line", () => {
    expect(codeLines("a\nb\n")).toEqual(["a", "b", ""]);
    expect(codeLines("")).toEqual([""]);
  });

  it("lists every file deliverable with a path, track by track, naming the track", () => {
    const tracks: TaskTracks = {
      tracks: [
        {
          id: "api",
          name: "API",
          status: "completed",
          dependencies: [],
          execution: { deliverables: [{ type: "file", path: "a.ts", content: "x" }, { type: "note", content: "n" }, { type: "file" }] },
        },
        { id: "ui", name: "", status: "completed", dependencies: [], execution: { deliverables: [{ type: "file", path: "a.ts" }] } },
        { id: "", name: "", status: "waiting", dependencies: [], execution: { deliverables: [{ type: "file", path: "b.ts", content: "y" }] } },
      ],
    };
    expect(collabFiles(tracks)).toEqual([
      { path: "a.ts", content: "x", track: "API" },
      { path: "a.ts", content: "// No content available", track: "ui" },
      { path: "b.ts", content: "y", track: "unknown" },
    ]);
    expect(collabFiles(null)).toEqual([]);
  });
});

const tenLines = Array.from({ length: 10 }, (_, i) => `line ${i + 1}`).join("\n");

describe("CodePane", () => {
  beforeEach(() => toasts.reset());

  function pane(props: Partial<Parameters<typeof CodePane>[0]> = {}) {
    const addComment = vi.fn(async () => {});
    const resolveComment = vi.fn();
    render(
      <CodePane
        code={tenLines}
        language="typescript"
        label="Modified"
        filePath="src/a.ts"
        taskId="t1"
        comments={[]}
        addComment={addComment}
        resolveComment={resolveComment}
        {...props}
      />,
    );
    return { addComment, resolveComment };
  }
  const lineOf = (n: number) => document.querySelector(`[data-line="${n}"]`) as HTMLElement;

  it("marks commented lines, resolved ones too, but offers Resolve only on open ones", () => {
    const { resolveComment } = pane({ comments: [comment(2), comment(4, { resolved: true }), comment(12)] });
    expect(lineOf(2).dataset.commented).toBe("true");
    expect(lineOf(4).dataset.commented).toBe("true");
    expect(lineOf(3).dataset.commented).toBe("false");
    expect(screen.getAllByTestId("review-comment")).toHaveLength(2);
    expect(screen.getAllByRole("button", { name: "Resolve" })).toHaveLength(1);
    fireEvent.click(screen.getByRole("button", { name: "Resolve" }));
    expect(resolveComment).toHaveBeenCalledWith("c0");
    expect(document.querySelector('[data-line="12"]')).toBeNull();
  });

  it("comments the last, empty line of a text ending in a line break, and closes once stored", async () => {
    const { addComment } = pane({ code: "a\nb\n" });
    fireEvent.click(within(lineOf(3)).getByTitle("Click to add a review comment"));
    const box = screen.getByLabelText("Review comment");
    expect(document.activeElement).toBe(box);
    expect(screen.getByRole("button", { name: "Comment" })).toHaveProperty("disabled", true);
    fireEvent.change(box, { target: { value: "  add a test  " } });
    await act(async () => fireEvent.keyDown(box, { key: "Enter", ctrlKey: true }));
    expect(addComment).toHaveBeenCalledWith("src/a.ts", 3, "add a test");
    expect(screen.queryByLabelText("Review comment")).toBeNull();
  });

  it("keeps the form and its text when storing fails, with the error toast", async () => {
    const addComment = vi.fn(async () => {
      throw new Error("Comments are closed");
    });
    pane({ addComment });
    fireEvent.click(within(lineOf(5)).getByTitle("Click to add a review comment"));
    fireEvent.change(screen.getByLabelText("Review comment"), { target: { value: "why?" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Comment" })));
    expect(toasts.errors()).toEqual(["Comments are closed"]);
    expect((screen.getByLabelText("Review comment") as HTMLTextAreaElement).value).toBe("why?");
  });

  it("opens one form at a time; a second click on its number or Escape closes it", () => {
    pane();
    fireEvent.click(within(lineOf(2)).getByTitle("Click to add a review comment"));
    fireEvent.click(within(lineOf(6)).getByTitle("Click to add a review comment"));
    expect(screen.getAllByLabelText("Review comment")).toHaveLength(1);
    fireEvent.click(within(lineOf(6)).getByTitle("Click to add a review comment"));
    expect(screen.queryByLabelText("Review comment")).toBeNull();
    fireEvent.click(within(lineOf(1)).getByTitle("Click to add a review comment"));
    fireEvent.keyDown(screen.getByLabelText("Review comment"), { key: "Escape" });
    expect(screen.queryByLabelText("Review comment")).toBeNull();
  });

  it("offers no commenting without all four commenting props", () => {
    render(<CodePane code={tenLines} language="typescript" label="Original" />);
    expect(screen.queryAllByTitle("Click to add a review comment")).toHaveLength(0);
  });
});

const changeSet = {
  branch: "feature/x",
  commitHash: "abc1234",
  baseBranch: "main",
  totalAdditions: 12,
  totalDeletions: 3,
  files: [
    { path: "src/a.ts", status: "M", additions: 10, deletions: 3, oldContent: "old", newContent: tenLines },
    { path: "src/gone.ts", status: "D", additions: 0, deletions: 5 },
    { path: "src/new.ts", status: "X", additions: 2, deletions: 0, oldContent: "only old" },
  ],
};

describe("GitChangesView", () => {
  beforeEach(() => backend.reset());

  it.each<[string, unknown, string, string]>([
    ["loading", undefined, "in_progress", "Loading changes..."],
    ["no change set, agent running", null, "in_progress", "Changes will appear in real-time as the agent edits files..."],
    ["no change set, agent done", { metadata: undefined }, "review", "Changes will appear after the agent completes execution"],
  ])("%s", (_t, answer, taskStatus, text) => {
    if (answer !== undefined) backend.answer("agentLogs:getGitChanges", answer);
    backend.answer("reviewComments:listByTask", []);
    render(<GitChangesView taskId="t1" taskStatus={taskStatus} />);
    const shown = answer === undefined ? screen.getByRole("status") : screen.getByTestId("git-empty");
    expect(shown.textContent).toContain(text);
    expect(screen.queryByRole("list", { name: "Changed files" })).toBeNull();
  });

  it("counts unresolved comments, hidden ones included, and shows each file's state", () => {
    backend.answer("agentLogs:getGitChanges", { metadata: changeSet });
    backend.answer("reviewComments:listByTask", [comment(2), comment(12), comment(3, { resolved: true }), comment(1, { filePath: "src/new.ts" })]);
    render(<GitChangesView taskId="t1" taskStatus="review" />);
    expect(screen.getByText(/\d+ comments?$/).textContent).toBe("3 comments");
    const rows = within(screen.getByRole("list", { name: "Changed files" })).getAllByRole("listitem");
    expect(rows.map((r) => r.querySelector(".code-git-badge")!.textContent)).toEqual(["M", "D", "M"]);
    expect(rows[0]!.textContent).toContain("a.ts 2");
    expect(screen.getAllByTestId("review-comment")).toHaveLength(2);

    fireEvent.click(rows[1]!);
    expect([document.querySelector(".code-git-panes")!.textContent, screen.queryByTestId("code-pane-Modified")]).toEqual(["File deleted", null]);
    fireEvent.click(rows[2]!);
    fireEvent.click(screen.getByRole("button", { name: "Unified" }));
    const unified = screen.getByTestId("code-pane-Unified");
    expect(unified.textContent).toContain("only old");
    expect(within(unified).getAllByTestId("review-comment")).toHaveLength(1);
  });

  it("adds a comment with the task, file and line through the back end", async () => {
    backend.answer("agentLogs:getGitChanges", { metadata: changeSet });
    backend.answer("reviewComments:listByTask", []);
    render(<GitChangesView taskId="t1" taskStatus="review" />);
    const modified = screen.getByTestId("code-pane-Modified");
    fireEvent.click(within(modified.querySelector('[data-line="4"]') as HTMLElement).getByRole("button"));
    fireEvent.change(screen.getByLabelText("Review comment"), { target: { value: "rename" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Comment" })));
    expect(backend.callsOf("reviewComments:add")).toEqual([{ taskId: "t1", filePath: "src/a.ts", lineNumber: 4, content: "rename" }]);
  });
});

describe("CollabCodeView", () => {
  beforeEach(() => backend.reset());

  it("says no code while loading or without files, then lists files and shows the chosen one", () => {
    render(<CollabCodeView taskId="t1" />);
    expect(screen.getByTestId("collab-empty").textContent).toBe("No code changes yetCode will appear here when agents produce deliverables");
    act(() =>
      backend.answer("parallelSwarm:getTaskTracks", {
        tracks: [
          {
            id: "a",
            name: "API",
            status: "completed",
            dependencies: [],
            execution: { deliverables: [{ type: "file", path: "src/x.ts", content: "export const x = 1;" }] },
          },
          {
            id: "b",
            name: "UI",
            status: "completed",
            dependencies: [],
            execution: { deliverables: [{ type: "file", path: "src/x.ts", content: "export const x = 2;" }] },
          },
        ],
      }),
    );
    expect(screen.getByTestId("collab-code").textContent).toContain("Select a file to view");
    const entries = screen.getAllByRole("button", { name: /x\.ts/ });
    expect(entries).toHaveLength(2);
    fireEvent.click(entries[1]!);
    expect(entries.map((e) => e.getAttribute("aria-current"))).toEqual(["true", "true"]);
    expect(screen.getByTestId("collab-code").textContent).toContain("export const x = 2;");
  });
});
