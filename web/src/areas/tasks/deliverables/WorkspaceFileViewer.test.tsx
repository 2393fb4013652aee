import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { WorkspaceFileViewer } from "./WorkspaceFileViewer";
import { workspaceFilesUrl } from "./workspaceFile";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

type Answer = { status?: number; type?: string; body: string } | Error;

const json = (value: unknown, status = 200): Answer => ({ status, type: "application/json", body: JSON.stringify(value) });
const html = (body = "<!DOCTYPE html><html><body>app</body></html>"): Answer => ({ status: 200, type: "text/html", body });

/** Answers the viewer's requests in turn and records them. */
function stubFetch(...answers: Answer[]) {
  const asked: string[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string) => {
      asked.push(url);
      const a = answers.shift();
      if (!a) throw new Error("unexpected request");
      if (a instanceof Error) throw a;
      return new Response(a.body, { status: a.status ?? 200, headers: { "content-type": a.type ?? "text/plain" } });
    }),
  );
  return asked;
}

beforeEach(() => {
  backend.reset();
  backend.answer("users:me", { _id: "u1", organization: { _id: "o1", name: "Org" } });
  backend.answer("integrations:getByName", { name: "gdrive", status: "connected" });
});
afterEach(() => vi.unstubAllGlobals());

async function show(path: string) {
  render(<WorkspaceFileViewer path={path} onClose={() => {}} />);
  await act(async () => {});
}

describe("WorkspaceFileViewer", () => {
  it("shows the database's file, marked DB, without asking the helper endpoints", async () => {
    const asked = stubFetch();
    backend.answer("agentLogs:getFileByPath", { content: "# Notes\n\nHello", filename: "notes.md", path: "docs/notes.md", size: 2048 });
    await show("docs/notes.md");
    expect(screen.getByTestId("file-source").textContent).toBe("DB");
    expect(screen.getByRole("heading", { name: "Notes" }).tagName).toBe("H1");
    expect(screen.getByTestId("file-source").previousElementSibling?.textContent).toBe("(2.0 KB)");
    expect(asked).toEqual([]);
  });

  it("shows Loading file... while the database has not answered", async () => {
    stubFetch();
    await show("a.ts");
    expect(screen.getByRole("status").textContent).toContain("Loading file...");
  });

  it.each<[string, Answer[], { source?: string; text?: string; error?: string; asked: number }]>([
    ["disk JSON", [json({ content: "const a = 1;", filename: "a.ts", path: "src/a.ts", size: 12 })], { source: "disk", text: "const a = 1;", asked: 1 }],
    ["the server's error", [json({ error: "Outside the workspace" }, 403)], { error: "Outside the workspace", asked: 1 }],
    ["an error status without text", [json({}, 404)], { error: "File not found", asked: 1 }],
    ["an HTML answer, then the file server's text", [html(), { body: "plain text file" }], { source: "disk", text: "plain text file", asked: 2 }],
    ["the file server's <!DOCTYPE page", [html(), { body: "  <!DOCTYPE html><html></html>" }], { error: "File not found", asked: 2 }],
    ["the file server's <html page", [html(), { body: "<html><body>x</body></html>" }], { error: "File not found", asked: 2 }],
    [
      "a network failure, then a failing file server",
      [new TypeError("fetch failed"), new TypeError("Failed to fetch")],
      { error: "Failed to fetch", asked: 2 },
    ],
    ["an error status of the file server", [new TypeError("down"), { status: 404, body: "nope" }], { error: "File not found", asked: 2 }],
  ])("falls back to the helper endpoints: %s", async (_t, answers, expected) => {
    const asked = stubFetch(...answers);
    backend.answer("agentLogs:getFileByPath", null);
    await show("quorvex/workspaces/w1/src/a.ts");
    await act(async () => {});
    expect(asked).toHaveLength(expected.asked);
    expect(asked[0]).toBe("/__workspace/read?path=quorvex%2Fworkspaces%2Fw1%2Fsrc%2Fa.ts");
    if (expected.asked > 1) expect(asked[1]).toBe("/__workspace-files/w1/src/a.ts");
    if (expected.error) {
      expect(screen.getByRole("alert").textContent).toContain(expected.error);
      expect(screen.getByRole("alert").textContent).toContain("quorvex/workspaces/w1/src/a.ts");
    } else {
      expect(screen.getByTestId("file-source").textContent).toBe(expected.source);
      expect(screen.getByTestId("file-text").textContent).toBe(expected.text);
    }
  });

  it.each(["../../etc/passwd", "docs\\..\\secret.txt", "a/../b.txt"])("never requests a path that climbs out: %s", async (path) => {
    const asked = stubFetch();
    backend.answer("agentLogs:getFileByPath", null);
    await show(path);
    await act(async () => {});
    expect(asked).toEqual([]);
    expect(screen.getByRole("alert").textContent).toContain("File not found");
  });

  it("percent-encodes each segment for the file server", () => {
    expect(workspaceFilesUrl("my docs/a#b?.md")).toBe("/__workspace-files/my%20docs/a%23b%3F.md");
  });

  it("lets a later database answer take precedence over the fetched file", async () => {
    stubFetch(json({ content: "from disk", filename: "a.txt", path: "a.txt", size: 9 }));
    backend.answer("agentLogs:getFileByPath", null);
    await show("a.txt");
    await act(async () => {});
    expect(screen.getByTestId("file-text").textContent).toBe("from disk");
    act(() => backend.answer("agentLogs:getFileByPath", { content: "from db", filename: "a.txt", path: "a.txt", size: 7 }));
    expect(screen.getByTestId("file-text").textContent).toBe("from db");
    expect(screen.getByTestId("file-source").textContent).toBe("DB");
  });
});
