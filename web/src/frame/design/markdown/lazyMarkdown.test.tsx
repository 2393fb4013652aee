import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";

// The lazy wrapper as the app mounts it (the test set-up stands the renderer in for it elsewhere).
const { MarkdownOutput } = await vi.importActual<typeof import("./MarkdownOutput")>("./MarkdownOutput");

describe("MarkdownOutput while its renderer loads", () => {
  // The first import of the renderer is transformed on the spot; on a loaded machine that takes seconds.
  it("shows the text as written in the same box, then the rendered text", async () => {
    const { container } = render(<MarkdownOutput content={"Ship **now**\n\n- [x] done"} className="extra" />);
    const waiting = screen.getByTestId("markdown-loading");
    expect(waiting.textContent).toBe("Ship **now**\n\n- [x] done");
    expect(waiting.className).toBe("markdown-output prose prose-sm dark:prose-invert max-w-none extra");

    expect((await screen.findByText("now", undefined, { timeout: 20_000 })).tagName).toBe("STRONG");
    expect(screen.queryByTestId("markdown-loading")).toBeNull();
    expect(container.querySelector<HTMLInputElement>('input[type="checkbox"]')?.checked).toBe(true);
    expect(container.firstElementChild?.className).toBe("markdown-output prose prose-sm dark:prose-invert max-w-none extra");
  }, 30_000);

  it("renders at once when mounted after the renderer has loaded", async () => {
    const first = render(<MarkdownOutput content="warm **up**" />);
    await screen.findByText("up", undefined, { timeout: 20_000 });
    first.unmount();
    render(<MarkdownOutput content="Second **text**" />);
    expect(screen.queryByTestId("markdown-loading")).toBeNull();
    expect(screen.getByText("text").tagName).toBe("STRONG");
  }, 30_000);
});
