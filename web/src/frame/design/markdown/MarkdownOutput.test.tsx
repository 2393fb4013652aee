import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { isInlineCodePath, splitWorkspacePaths } from "./filePaths";
// The renderer itself, as the lazy MarkdownOutput mounts it once loaded.
import MarkdownOutput from "./MarkdownRenderer";

function fileLinks(container: HTMLElement): string[] {
  return [...container.querySelectorAll("button.md-file-link")].map((b) => b.textContent ?? "");
}

describe("file path rules", () => {
  it.each([
    ["quorvex/app/page.tsx", true],
    ["src/x.py", true],
    ["x.py", false],
    ["src/x.exe", false],
    ["/abs/x.md", false],
    ["a b/x.md", false],
  ])("inline code %s is a path: %s", (text, expected) => {
    expect(isInlineCodePath(text)).toBe(expected);
  });

  it.each([
    ["see quorvex/a.md scripts/b.sh", ["quorvex/a.md", "scripts/b.sh"]],
    ["myquorvex/a.md", []],
    ["file:convex/schema.ts, then apps/web/x.tsx.", ["convex/schema.ts", "apps/web/x.tsx"]],
    ["quorvex/a.mdx", ["quorvex/a.mdx"]],
    ["quorvex/a.exe", []],
    ["quorvex/a.md!", []],
  ])("plain text %s", (text, paths) => {
    const found = splitWorkspacePaths(text).flatMap((p) => (p.kind === "path" ? [p.path] : []));
    expect(found).toEqual(paths);
    // the text around the paths is kept as it was
    expect(
      splitWorkspacePaths(text)
        .map((p) => (p.kind === "path" ? p.path : p.text))
        .join(""),
    ).toBe(text);
  });
});

describe("MarkdownOutput", () => {
  afterEach(() => vi.useRealTimers());

  it("shows raw HTML as text, never as elements", () => {
    const { container } = render(<MarkdownOutput content={"Hello <script>alert(1)</script> <b>bold</b>"} />);
    expect(container.querySelector("script")).toBeNull();
    expect(container.querySelector("b")).toBeNull();
    expect(container.textContent).toContain("<script>alert(1)</script>");
  });

  it("empties links outside the allowed schemes and opens the others in a new tab", () => {
    const { container } = render(<MarkdownOutput content={"[bad](javascript:alert(1)) [ok](https://example.com) [rel](docs/a.md) [m](mailto:a@b.c)"} />);
    const links = [...container.querySelectorAll("a")];
    expect(links.map((a) => a.getAttribute("href"))).toEqual(["", "https://example.com", "docs/a.md", "mailto:a@b.c"]);
    for (const a of links) {
      expect(a.getAttribute("target")).toBe("_blank");
      expect(a.getAttribute("rel")).toBe("noopener noreferrer");
    }
  });

  it("draws code blocks versus inline code", () => {
    const content = ["Inline `x = 1` here.", "", "```", "line one", "line two", "```", "", "```bash", "echo hi", "```", "", "```", "single", "```"].join("\n");
    const { container } = render(<MarkdownOutput content={content} />);
    const blocks = [...container.querySelectorAll(".md-codeblock")];
    expect(blocks.map((b) => b.getAttribute("data-language"))).toEqual(["text", "bash"]);
    expect(blocks[0].querySelector(".md-codeblock-lang")?.textContent).toBe("text");
    const inline = [...container.querySelectorAll("code.md-inline-code")].map((c) => c.textContent);
    expect(inline).toEqual(["x = 1", "single"]);
    expect(container.querySelector("pre pre")).toBeNull();
  });

  it("turns workspace paths into file links only with onFileClick", () => {
    const onFileClick = vi.fn();
    const content = "See quorvex/a.md scripts/b.sh and `src/x.py`, not `x.py` nor *quorvex/em.md*.\n\n- apps/list.ts";
    const { container, rerender } = render(<MarkdownOutput content={content} onFileClick={onFileClick} />);
    expect(fileLinks(container)).toEqual(["quorvex/a.md", "scripts/b.sh", "src/x.py", "apps/list.ts"]);
    expect(container.textContent).toContain("See quorvex/a.md scripts/b.sh and");
    fireEvent.click(screen.getByText("src/x.py"));
    expect(onFileClick).toHaveBeenCalledWith("src/x.py");
    expect(screen.getByText("src/x.py").getAttribute("title")).toBe("Click to open file");

    rerender(<MarkdownOutput content={content} />);
    expect(fileLinks(container)).toEqual([]);
  });

  it("keeps the drawn elements when its owner re-renders with the same text", () => {
    const content = "One quorvex/a.md\n\n- two\n\n`src/x.py` and `y = 1`";
    const { container, rerender } = render(<MarkdownOutput content={content} onFileClick={() => {}} />);
    const drawn = [...container.querySelectorAll("p, li, button, code")];
    // an owner that re-renders passes a new callback each time
    const onFileClick = vi.fn();
    rerender(<MarkdownOutput content={content} onFileClick={onFileClick} />);
    const now = [...container.querySelectorAll("p, li, button, code")];
    expect(now).toHaveLength(drawn.length);
    expect(now.every((e, i) => e === drawn[i])).toBe(true);
    fireEvent.click(screen.getByText("src/x.py"));
    expect(onFileClick).toHaveBeenCalledWith("src/x.py");
  });

  it("renders GFM tables, strikethrough and task lists", () => {
    const content = "| a | b |\n|---|---|\n| 1 | 2 |\n\n~~gone~~\n\n- [x] done";
    const { container } = render(<MarkdownOutput content={content} className="extra" />);
    expect(container.querySelector(".md-table-box table th")?.textContent).toBe("a");
    expect(container.querySelector("del")?.textContent).toBe("gone");
    expect(container.querySelector<HTMLInputElement>('input[type="checkbox"]')?.checked).toBe(true);
    expect(container.firstElementChild?.className).toBe("markdown-output prose prose-sm dark:prose-invert max-w-none extra");
  });

  it("copies a code block and says so for two seconds", async () => {
    vi.useFakeTimers();
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(<MarkdownOutput content={"```js\nconst a = 1;\n```"} />);
    const copy = screen.getByRole("button", { name: "Copy" });
    await act(async () => {
      fireEvent.click(copy);
    });
    expect(writeText).toHaveBeenCalledWith("const a = 1;");
    expect(copy.textContent).toBe("Copied!");
    act(() => vi.advanceTimersByTime(1999));
    expect(copy.textContent).toBe("Copied!");
    act(() => vi.advanceTimersByTime(1));
    expect(copy.textContent).toBe("Copy");
  });
});
