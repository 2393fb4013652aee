import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Frame } from "../../../../frame/backend";

const toast = Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn(), info: vi.fn() });
vi.mock("sonner", () => ({ toast }));
vi.mock("../../../../frame/backend/hooks", async () => (await import("../../../../test/backendMock")).backendHooks);
const { backend } = await import("../../../../test/backendMock");
const { default: FrameEditor } = await import("./FrameEditor");

const blocks = [
  { id: "h1", type: "heading", content: "Overview" },
  { id: "t1", type: "text", content: "First line" },
  { id: "m1", type: "metric", content: '[{"label":"Revenue","value":"$1M"}]' },
];
const frame = (fields: Partial<Frame> = {}): Frame => ({
  _id: "f1",
  title: "Q3 brief",
  type: "report",
  blocks,
  updatedAt: 100,
  accentColor: "#112233",
  ...fields,
});
const block = (id: string) => screen.getByTestId(`block-${id}`);
const order = () => [...document.querySelectorAll("[data-block-id]")].map((e) => e.getAttribute("data-block-id"));
const noop = () => {};

beforeEach(() => {
  backend.reset();
  toast.error.mockClear();
  document.getElementById("druvo-print-styles")?.remove();
});
afterEach(() => vi.useRealTimers());

describe("FrameEditor", () => {
  it("edits blocks in the working copy (add, move, delete) and saves the whole list, showing Saved! for 2 s", async () => {
    vi.useFakeTimers();
    const onSaved = vi.fn();
    render(<FrameEditor frame={frame()} startEditing onClose={noop} onSaved={onSaved} />);
    const addAfterFirst = screen.getAllByRole("button", { name: "+ Add block" })[0]!;
    fireEvent.click(addAfterFirst);
    expect(
      within(screen.getByRole("menu"))
        .getAllByRole("menuitem")
        .map((b) => b.textContent),
    ).toEqual(["Heading", "Text", "Metrics", "Chart", "Table", "Image", "Divider", "Callout", "Quote"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "Quote" }));
    const added = order()[1]!;
    expect(added).toMatch(/^[0-9a-z]{8}$/);
    expect(block(added).className).toContain("fe-selected");
    fireEvent.click(within(block(added)).getByRole("button", { name: "Move down" }));
    expect(order()).toEqual(["h1", "t1", added, "m1"]);
    fireEvent.click(block("m1"));
    expect(within(block("m1")).getByRole("button", { name: "Move down" })).toHaveProperty("disabled", true);
    fireEvent.click(within(block("m1")).getByRole("button", { name: "Delete block" }));
    expect(order()).toEqual(["h1", "t1", added]);
    expect(backend.calls).toEqual([]);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(backend.callsOf("frames:update")).toEqual([{ id: "f1", blocks: [blocks[0], blocks[1], { id: added, type: "quote", content: "" }] }]);
    expect(onSaved).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button", { name: "Saved!" }).textContent).toBe("Saved!");
    act(() => vi.advanceTimersByTime(1999));
    expect(screen.getByRole("button", { name: "Saved!" }).textContent).toBe("Saved!");
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("button", { name: "Save" }).textContent).toBe("Save");
  });

  it("keeps the edits and says why when saving fails", async () => {
    backend.failNext("frames:update", "Document f1 not found in frames");
    render(<FrameEditor frame={frame()} startEditing onClose={noop} />);
    fireEvent.click(block("t1"));
    fireEvent.click(within(block("t1")).getByRole("button", { name: "Move up" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(toast.error).toHaveBeenCalledWith("Document f1 not found in frames");
    expect(order()).toEqual(["t1", "h1", "m1"]);
    expect(screen.getByRole("button", { name: "Save" })).toHaveProperty("disabled", false);
  });

  it("replaces the working copy when a newer version arrives, keeping the mode and the selection", () => {
    const { rerender } = render(<FrameEditor frame={frame()} startEditing onClose={noop} />);
    fireEvent.click(block("m1"));
    fireEvent.click(within(block("m1")).getByRole("button", { name: "Delete block" }));
    fireEvent.click(block("t1"));
    expect(order()).toEqual(["h1", "t1"]);
    // The same version again changes nothing; a newer one drops the unsaved delete.
    rerender(<FrameEditor frame={frame()} startEditing onClose={noop} />);
    expect(order()).toEqual(["h1", "t1"]);
    rerender(<FrameEditor frame={frame({ updatedAt: 200, blocks: [...blocks, { id: "q9", type: "quote", content: "New" }] })} startEditing onClose={noop} />);
    expect(order()).toEqual(["h1", "t1", "m1", "q9"]);
    expect(block("t1").className).toContain("fe-selected");
    expect(screen.getByRole("button", { name: "Discard" }).textContent).toBe("Discard");
  });

  it.each([
    ["text changed to metric with plain text is accepted and shows its empty state", "t1", "metric", "Revenue up", null, "No metric data"],
    ["a chart with invalid JSON is refused", "m1", "chart", "{labels:", "Invalid JSON — fix before saving.", null],
    ["a callout may hold plain text", "m1", "callout", "Heads up", null, "Heads up"],
  ])("the block form: %s", (_title, id, type, content, error, shown) => {
    render(<FrameEditor frame={frame()} startEditing onClose={noop} />);
    fireEvent.click(block(id));
    fireEvent.click(within(block(id)).getByRole("button", { name: "Edit block" }));
    const form = within(screen.getByTestId("block-form"));
    fireEvent.change(form.getByRole("combobox"), { target: { value: type } });
    fireEvent.change(form.getByRole("textbox", { name: "Block content" }), { target: { value: content } });
    fireEvent.click(form.getByRole("button", { name: "Save block" }));
    if (error) expect(screen.getByRole("alert").textContent).toBe(error);
    else {
      expect(screen.queryByTestId("block-form")).toBeNull();
      expect(block(id).textContent).toContain(shown);
    }
  });

  it("installs the print rules once, and the print control opens the print dialog", () => {
    const print = vi.spyOn(window, "print").mockImplementation(() => {});
    const { unmount } = render(<FrameEditor frame={frame()} startEditing={false} onClose={noop} />);
    unmount();
    render(<FrameEditor frame={frame()} startEditing={false} onClose={noop} />);
    const rules = document.querySelectorAll("#druvo-print-styles");
    expect(rules).toHaveLength(1);
    expect(rules[0]!.textContent).toContain("#druvo-brief-printable");
    expect(screen.getByRole("banner").className).toContain("no-print");
    expect(document.getElementById("druvo-brief-printable")?.textContent).toContain("Overview");
    fireEvent.click(screen.getByRole("button", { name: "Download PDF (Print)" }));
    expect(print).toHaveBeenCalledTimes(1);
    print.mockRestore();
  });

  it("selects a block from the keyboard, which brings its toolbar, and a second press lets it go", async () => {
    render(<FrameEditor frame={frame()} startEditing onClose={noop} onSaved={noop} />);
    const select = within(block("t1")).getByRole("button", { name: "Block 2, Text" });
    expect(select.getAttribute("aria-pressed")).toBe("false");
    select.focus();
    await userEvent.keyboard("{Enter}");
    expect(block("t1").className).toContain("fe-selected");
    expect(select.getAttribute("aria-pressed")).toBe("true");
    await userEvent.tab();
    expect(document.activeElement).toBe(within(block("t1")).getByRole("button", { name: "Edit block" }));
    select.focus();
    await userEvent.keyboard(" ");
    expect(block("t1").className).not.toContain("fe-selected");
    expect(within(block("t1")).queryByRole("toolbar")).toBeNull();
  });

  it("offers Add blocks on an empty brief in view mode, which starts editing", () => {
    render(<FrameEditor frame={frame({ blocks: undefined })} startEditing={false} onClose={noop} />);
    expect(screen.getByText("This frame is empty.").textContent).toBe("This frame is empty.");
    fireEvent.click(screen.getByRole("button", { name: "Add blocks" }));
    expect(screen.getByRole("button", { name: "+ Add block" }).textContent).toBe("+ Add block");
  });
});

describe("slides", () => {
  const deck = [
    { id: "s1", type: "heading", content: "Intro" },
    { id: "s2", type: "text", content: "Hello" },
    { id: "s3", type: "heading", content: "Revenue" },
    { id: "s4", type: "metric", content: '{"label":"ARR","value":"$2M"}' },
    { id: "s5", type: "heading", content: "Thanks" },
    { id: "s6", type: "quote", content: "Onwards" },
  ];
  const slides = () => screen.getAllByTestId("slide");

  it("draws the closing slide on the accent when viewing and as an ordinary slide when editing, numbered 01 / 03", () => {
    const { rerender } = render(<FrameEditor frame={frame({ type: "presentation", blocks: deck, published: true })} startEditing={false} onClose={noop} />);
    expect(slides().map((s) => s.dataset.layout)).toEqual(["plain", "metric", "closing"]);
    const closing = slides()[2]!;
    expect(screen.getByTestId("frame-editor").style.getPropertyValue("--fe-accent")).toBe("#112233");
    // The accent background and white type come with the closing class.
    expect(closing.classList.contains("fe-slide-closing")).toBe(true);
    expect(closing.textContent).toContain("“Onwards”");
    expect(slides().map((s) => s.querySelector(".fe-slide-number")?.textContent)).toEqual(["01 / 03", "02 / 03", "03 / 03"]);
    expect(slides()[0]!.querySelector(".fe-slide-badge")?.textContent).toBe("Final");

    rerender(<FrameEditor frame={frame({ type: "presentation", blocks: deck, published: true, updatedAt: 101 })} startEditing onClose={noop} />);
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    expect(slides().map((s) => s.dataset.layout)).toEqual(["plain", "plain", "plain"]);
    expect(slides()[2]!.classList.contains("fe-slide-closing")).toBe(false);
    expect(screen.queryByRole("button", { name: "+ Add block" })).toBeNull();
  });
});

describe("the AI refine", () => {
  const refined = '```json\n[{"id":"h1","type":"heading","content":"Overview"},{"type":"quote","content":"Added"}]\n```';
  const refineBox = () => screen.getByRole("textbox", { name: "Refine instruction" });
  const send = async (text: string) => {
    fireEvent.change(refineBox(), { target: { value: text } });
    await act(async () => fireEvent.keyDown(refineBox(), { key: "Enter" }));
  };

  it("sends the prompt built from the working copy with an empty history, applies and stores the answer, and Undo restores", async () => {
    backend.reply("actions/ragChat:ask", { answer: refined });
    render(<FrameEditor frame={frame()} startEditing onClose={noop} />);
    fireEvent.click(block("m1"));
    fireEvent.click(within(block("m1")).getByRole("button", { name: "Delete block" }));
    await send("Add a quote");

    const [call] = backend.callsOf("actions/ragChat:ask") as Array<{ message: string; history: unknown[] }>;
    expect(Object.keys(call!)).toEqual(["message", "history"]);
    expect(call!.history).toEqual([]);
    expect(call!.message).toContain('"id": "t1"');
    expect(call!.message).not.toContain('"id": "m1"');
    expect(call!.message.split("\n").at(-4)).toBe('The user wants: "Add a quote"');
    expect(order()).toEqual(["h1", expect.stringMatching(/^block-\d+-1$/)]);
    const stored = backend.callsOf("frames:update") as Array<{ blocks: Array<{ id: string }> }>;
    expect(stored).toHaveLength(1);
    expect(stored[0]!.blocks.map((b) => b.id)).toEqual(order());
    expect(screen.getByText("Done — updated 2 blocks.").closest("[data-status]")?.getAttribute("data-status")).toBe("done");
    expect((refineBox() as HTMLTextAreaElement).value).toBe("");

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Undo" })));
    expect(order()).toEqual(["h1", "t1"]);
    expect(backend.callsOf("frames:update").at(-1)).toEqual({ id: "f1", blocks: [blocks[0], blocks[1]] });
    expect(screen.queryByRole("button", { name: "Undo" })).toBeNull();
  });

  it("says the blocks are applied but not saved when storing them fails", async () => {
    backend.reply("actions/ragChat:ask", { answer: refined });
    backend.reject("frames:update", "offline");
    render(<FrameEditor frame={frame()} startEditing={false} onClose={noop} />);
    await send("Add a quote");
    const entry = screen.getByText(/^Applied 2 blocks/);
    expect(entry.textContent).toBe("Applied 2 blocks, but they are not saved: offline. Use Save to keep them.");
    expect(entry.closest("[data-status]")?.getAttribute("data-status")).toBe("error");
    expect(document.querySelectorAll("[data-block-id]")).toHaveLength(2);
    expect(toast.error).not.toHaveBeenCalled();
  });

  it.each([
    ["an answer without a block list shows its beginning", { answer: "x".repeat(400) }, null, "x".repeat(300)],
    [
      "an empty answer shows the hint",
      { answer: "" },
      null,
      "No changes could be applied. Try a more specific instruction like 'Add a heading: Market Overview' or 'Add metric: Revenue, $1.2M'.",
    ],
    ["a failed call shows its message", null, "model offline", "Error: model offline"],
    ["a failure without a message shows the fixed text", null, "", "Error: Could not reach AI. Make sure the executor is running."],
  ])("%s as an error entry and changes nothing", async (_title, reply, rejection, text) => {
    if (reply) backend.reply("actions/ragChat:ask", reply);
    else backend.reject("actions/ragChat:ask", new Error(rejection!));
    render(<FrameEditor frame={frame()} startEditing={false} onClose={noop} />);
    await send("Do something");
    expect(screen.getByText(text).closest("[data-status]")?.getAttribute("data-status")).toBe("error");
    expect(backend.callsOf("frames:update")).toEqual([]);
    expect(document.querySelectorAll("[data-block-id]")).toHaveLength(3);
  });

  it("sends nothing for blank text", async () => {
    render(<FrameEditor frame={frame()} startEditing={false} onClose={noop} />);
    expect(screen.getByRole("button", { name: "Refine frame with AI" })).toHaveProperty("disabled", true);
    await send("   ");
    expect(backend.calls).toEqual([]);
  });
});
