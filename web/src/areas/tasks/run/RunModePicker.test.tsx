import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it } from "vitest";
import { RunModePicker } from "./RunModePicker";
import type { RunModeChoice } from "./runModes";

function Picker({ extended = false }: { extended?: boolean }) {
  const [value, setValue] = useState<RunModeChoice>("plan");
  return <RunModePicker value={value} onChange={setValue} extended={extended} />;
}

const checked = () =>
  screen
    .getAllByRole("radio")
    .filter((r) => (r as HTMLInputElement).checked)
    .map((r) => r.closest("label")!.textContent);

describe("RunModePicker by keyboard", () => {
  it("is one Tab stop, the chosen card", async () => {
    const user = userEvent.setup();
    render(<Picker />);
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole("radio", { name: /Plan first/ }));
    expect(screen.getAllByRole("radio").map((r) => r.tabIndex)).toEqual([-1, 0, -1]);
  });

  it.each([
    ["{ArrowRight}", /Fully agentic/],
    ["{ArrowDown}", /Fully agentic/],
    ["{ArrowLeft}", /Auto/],
    ["{ArrowUp}", /Auto/],
    ["{End}", /Max autonomy/],
    ["{Home}", /Auto/],
    ["{ArrowRight}{ArrowRight}{ArrowRight}{ArrowRight}", /Auto/],
  ])("%s chooses and focuses the card it reaches", async (keys, reached) => {
    const user = userEvent.setup();
    render(<Picker extended />);
    await user.tab();
    await user.keyboard(keys);
    const card = screen.getByRole("radio", { name: reached });
    expect(document.activeElement).toBe(card);
    expect(checked()).toEqual([card.closest("label")!.textContent]);
    expect(card.tabIndex).toBe(0);
  });
});
