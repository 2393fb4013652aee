import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AgentLog } from "../../../frame/backend";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { DeliverablesView } from "./DeliverablesView";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const leaveFor = vi.hoisted(() => vi.fn());
vi.mock("./navigation", () => ({ leaveFor }));

const fence = "```";
const withFiles = `# Result\n\n${fence}ts title="a.ts"\nconst a = 1;\n${fence}\n\n${fence}css\n// b.css\nbody{}\n${fence}`;
const log = (id: string, content: string, extra: Partial<AgentLog> = {}): AgentLog => ({ _id: id, type: "completion", content, timestamp: 1, ...extra });

beforeEach(() => {
  backend.reset();
  toasts.reset();
  leaveFor.mockClear();
  backend.answer("messages:listByTask", []);
  backend.answer("users:me", { _id: "u1", organization: { _id: "org1", name: "Org" } });
  backend.answer("integrations:getByName", { name: "gdrive", status: "connected" });
});
afterEach(() => vi.restoreAllMocks());

function show(logs: AgentLog[], props: Partial<Parameters<typeof DeliverablesView>[0]> = {}) {
  backend.answer("agentLogs:getByTask", logs);
  render(<DeliverablesView taskId="t1" taskTitle="Q3 Report" taskStatus="review" assignedTo="kavi" {...props} />);
}

const button = (name: string) => screen.getByRole("button", { name });

describe("saving", () => {
  it("saves one edited file into its block, keeping the fence line", async () => {
    show([log("l1", withFiles)]);
    fireEvent.click(screen.getByRole("tab", { name: "Files (2)" }));
    fireEvent.click(button("Edit"));
    fireEvent.click(screen.getByRole("button", { name: /^b\.css/ }));
    fireEvent.change(screen.getByLabelText("Edit b.css"), { target: { value: "main{}" } });
    await act(async () => fireEvent.click(button("Save Changes")));
    expect(backend.callsOf("agentLogs:updateContent")).toEqual([{ logId: "l1", content: withFiles.replace("body{}", "main{}") }]);
    expect(screen.getByRole("status").textContent).toBe("Saved");
    // Out of editing: the editor has gone and the header offers Edit again.
    expect([screen.queryByLabelText("Edit b.css"), button("Edit").textContent]).toEqual([null, "Edit"]);
  });

  it("keeps editing with the text after a failed save, and toasts the service's words", async () => {
    backend.failNext("agentLogs:updateContent", "Offline");
    show([log("l1", "old text")]);
    fireEvent.click(button("Edit"));
    fireEvent.change(screen.getByLabelText("Edit deliverable"), { target: { value: "new text" } });
    await act(async () => fireEvent.click(button("Save Changes")));
    expect(screen.getByRole("status").textContent).toBe("Save failed");
    expect(toasts.errors()).toEqual(["Offline"]);
    expect((screen.getByLabelText("Edit deliverable") as HTMLTextAreaElement).value).toBe("new text");
  });

  it("keeps an edit with changes on its own output when a newer one arrives, and moves an unchanged one", async () => {
    show([log("l1", "first output")]);
    fireEvent.click(button("Edit"));
    fireEvent.change(screen.getByLabelText("Edit deliverable"), { target: { value: "first output, edited" } });
    act(() => backend.answer("agentLogs:getByTask", [log("l1", "first output"), log("l2", "second output")]));
    expect((screen.getByLabelText("Edit deliverable") as HTMLTextAreaElement).value).toBe("first output, edited");
    await act(async () => fireEvent.click(button("Save Changes")));
    expect(backend.callsOf("agentLogs:updateContent")).toEqual([{ logId: "l1", content: "first output, edited" }]);

    fireEvent.click(button("Edit"));
    act(() => backend.answer("agentLogs:getByTask", [log("l1", "first output"), log("l2", "second output"), log("l3", "third output")]));
    expect((screen.getByLabelText("Edit deliverable") as HTMLTextAreaElement).value).toBe("third output");
  });
});

describe("attaching an output", () => {
  it.each<[string, string, boolean]>([
    ["an in-progress task", "in_progress", true],
    ["a waiting task", "todo", false],
  ])("shows the empty state of %s", (_t, taskStatus, working) => {
    show([], { taskStatus });
    expect(screen.getByTestId("deliverable-empty").textContent).toContain(
      working ? "Agent is working..." : "Output will appear here when the agent completes work",
    );
  });

  it("adds the trimmed text as a completion and closes the form", async () => {
    show([], { assignedTo: undefined });
    fireEvent.click(button("Attach Output"));
    expect(button("Save Output")).toHaveProperty("disabled", true);
    fireEvent.change(screen.getByLabelText("Output"), { target: { value: "  done  " } });
    await act(async () => fireEvent.click(button("Save Output")));
    expect(backend.callsOf("agentLogs:add")).toEqual([{ agentId: "human", taskId: "t1", type: "completion", content: "done" }]);
    expect(toasts.successes()).toEqual(["Output attached"]);
    expect(screen.queryByLabelText("Output")).toBeNull();
  });

  it("keeps the form and its text after a failure, with the error toast", async () => {
    backend.failNext("agentLogs:add", "Task is archived");
    show([]);
    fireEvent.click(button("Attach Output"));
    fireEvent.change(screen.getByLabelText("Output"), { target: { value: "done" } });
    await act(async () => fireEvent.click(button("Save Output")));
    expect(backend.callsOf("agentLogs:add")[0]).toMatchObject({ agentId: "kavi" });
    expect(toasts.errors()).toEqual(["Task is archived"]);
    expect((screen.getByLabelText("Output") as HTMLTextAreaElement).value).toBe("done");
  });
});

describe("Google Docs", () => {
  it("sends the task title and the text, then opens the document's address", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    backend.reply("actions/googleDocs:sendToGoogleDocs", { success: true, url: "https://docs.example/d/1" });
    show([log("l1", "# Body")]);
    await act(async () => fireEvent.click(button("Google Docs")));
    expect(backend.callsOf("actions/googleDocs:sendToGoogleDocs")).toEqual([{ organizationId: "org1", title: "Q3 Report", markdownContent: "# Body" }]);
    expect(open).toHaveBeenCalledWith("https://docs.example/d/1", "_blank", "noopener,noreferrer");
    expect(button("Sent to Docs").title).toBe("Send again to Google Docs");
  });

  it.each<[string, () => void, string]>([
    ["the answer's error", () => backend.reply("actions/googleDocs:sendToGoogleDocs", { success: false, error: "Drive is full" }), "Drive is full"],
    ["a success without an address", () => backend.reply("actions/googleDocs:sendToGoogleDocs", { success: true }), "Failed to send"],
    ["an address that is not web", () => backend.reply("actions/googleDocs:sendToGoogleDocs", { success: true, url: "javascript:alert(1)" }), "Failed to send"],
    ["a thrown error", () => backend.reject("actions/googleDocs:sendToGoogleDocs", "Token expired"), "Token expired"],
  ])("shows %s beside the button", async (_t, arrange, text) => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    arrange();
    show([log("l1", "# Body")]);
    await act(async () => fireEvent.click(button("Google Docs")));
    expect(screen.getByRole("alert").textContent).toBe(text);
    expect(screen.getByRole("alert").title).toBe(text);
    expect(open).not.toHaveBeenCalled();
  });

  it.each<[string, string, boolean]>([
    ["follows an https consent address", "https://accounts.example/o/oauth2/auth?x=1", true],
    ["refuses one that is not https", "http://accounts.example/auth", false],
    ["refuses a javascript: address", "javascript:alert(1)", false],
  ])("Connect Google %s", async (_t, authorizeUrl, followed) => {
    backend.answer("integrations:getByName", { name: "gdrive", status: "disconnected" });
    backend.reply("integrations:connectOAuth", { authorizeUrl });
    show([log("l1", "# Body")]);
    await act(async () => fireEvent.click(button("Connect Google")));
    expect(backend.callsOf("integrations:connectOAuth")).toEqual([{ name: "gdrive" }]);
    expect(leaveFor.mock.calls).toEqual(followed ? [[authorizeUrl]] : []);
  });
});

describe("the panel", () => {
  it("shows documents as chips, the class badge and previous versions", () => {
    show([
      log("l1", "## Plan\n1. a\n2. b\n3. c"),
      log("d1", "readme", { metadata: { type: "file", path: "docs/README.md", filename: "README.md" } }),
      log("l2", "Final: 1. 2. 3. architecture"),
    ]);
    expect(screen.getByTestId("deliverable-class").textContent).toBe("Plan");
    const docs = screen.getByRole("group", { name: "Documents" });
    expect(
      within(docs)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Summary", "README.md", "↗"]);
    expect(within(docs).getByRole("button", { name: "README.md" }).title).toBe("docs/README.md");
    expect(screen.getByText("2 previous versions").tagName).toBe("SUMMARY");
    fireEvent.click(within(docs).getByRole("button", { name: "README.md" }));
    expect(screen.getByTestId("deliverable-formatted").textContent).toBe("readme");
  });

  it("previews a converted document with no permissions and an assembled page with scripts only", () => {
    show([log("l1", "# Plain")]);
    fireEvent.click(screen.getByRole("tab", { name: "Preview" }));
    const frame = () => screen.getByTitle("preview") as HTMLIFrameElement;
    expect(frame().getAttribute("sandbox")).toBe("");
    expect(frame().getAttribute("srcdoc")).toContain("<h1>Plain</h1>");
    expect(screen.getByTestId("preview-address").textContent).toContain("preview://q3-report");
    act(() => backend.answer("agentLogs:getByTask", [log("l2", `${fence}html\n<p>hi</p>\n${fence}`)]));
    expect(frame().getAttribute("sandbox")).toBe("allow-scripts");
    expect(screen.getByTestId("preview-address").textContent).toContain("https://q3-report.app");
  });
});
