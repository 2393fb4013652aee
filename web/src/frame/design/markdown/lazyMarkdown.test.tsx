import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MarkdownOutput } from "./MarkdownOutput";

describe("MarkdownOutput while its renderer loads", () => {
  // The first import of the renderer is transformed on the spot; on a loaded machine that takes seconds.
  it("shows the text as written in the same box, then the rendered text", async () => {
    const { container } = render(<MarkdownOutput content={"Ship **now**\n\n- [x] done"} className="extra" />);
    const waiting = screen.getByTestId("markdown-loading");
    expect(waiting.textContent).toBe("Ship **now**\n\n- [x] done");
    expect(waiting.className).toBe("markdown-output prose prose-sm dark:prose-invert max-w-none extra");

    expect((await screen.findByText("now", undefined, { timeout: 20_000 })).tagName).toBe("STRONG");
    expect(screen.queryByTestId("markdown-loading")).toBeNull();
    expect(container.querySelector('input[type="checkbox"]')).not.toBeNull();
    expect(container.firstElementChild?.className).toBe("markdown-output prose prose-sm dark:prose-invert max-w-none extra");
  }, 30_000);
});
