import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { WindowedList } from "./WindowedList";

// jsdom lays nothing out: the list's box is given a height of 200 px here.
let restore: () => unknown;
beforeEach(() => {
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => 200 });
  restore = () => delete (HTMLElement.prototype as { clientHeight?: number }).clientHeight;
});
afterEach(() => restore());

function list(props: Partial<Parameters<typeof WindowedList>[0]> = {}) {
  render(
    <WindowedList
      data-testid="list"
      count={10_000}
      rowKey={(i) => `r${i}`}
      estimateHeight={20}
      margin={40}
      renderRow={(i, row) => (
        <button type="button" {...row}>
          Row {i}
        </button>
      )}
      {...props}
    />,
  );
  const box = screen.getByTestId("list");
  const drawn = () => Array.from(box.querySelectorAll("button"), (b) => b.textContent);
  const scrollTo = (y: number) => {
    box.scrollTop = y;
    fireEvent.scroll(box);
  };
  return { box, drawn, scrollTo };
}

describe("WindowedList", () => {
  it("draws the rows in view and its margin, placed at their tops in a box as tall as the list", () => {
    const { box, drawn } = list();
    expect(drawn()).toEqual(["Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5", "Row 6", "Row 7", "Row 8", "Row 9", "Row 10", "Row 11"]);
    expect((box.firstElementChild as HTMLElement).style.height).toBe("200000px");
    expect(box.querySelector<HTMLElement>('[data-row-index="11"]')!.style.top).toBe("220px");
  });

  it("follows the scroll position down to the last row", async () => {
    const { drawn, scrollTo } = list();
    scrollTo(20 * 5000);
    await waitFor(() => expect(drawn()[0]).toBe("Row 4998"));
    expect(drawn()).toHaveLength(14);
    scrollTo(20 * 10_000 - 200);
    await waitFor(() => expect(drawn().at(-1)).toBe("Row 9999"));
  });

  it("keeps the focused row and the kept rows drawn when they scroll away", async () => {
    const { drawn, scrollTo } = list({ keep: [7000] });
    expect(drawn()).toContain("Row 7000");
    screen.getByRole("button", { name: "Row 3" }).focus();
    scrollTo(20 * 3000);
    await waitFor(() => expect(drawn()).toContain("Row 3001"));
    expect(drawn()).toContain("Row 3");
    expect(document.activeElement?.textContent).toBe("Row 3");
  });
});
