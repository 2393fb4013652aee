import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Checkbox, RadioGroup } from "./Choice";

describe("Checkbox", () => {
  it("is named by its label and hands the new state to the caller on a click or Space", async () => {
    function Held() {
      const [on, setOn] = useState(false);
      return <Checkbox checked={on} onChange={setOn} label="Auto-push branches" />;
    }
    render(<Held />);
    const box = screen.getByRole("checkbox", { name: "Auto-push branches" }) as HTMLInputElement;
    await userEvent.click(screen.getByText("Auto-push branches"));
    expect(box.checked).toBe(true);
    await userEvent.keyboard(" ");
    expect(box.checked).toBe(false);
  });

  it("a hidden label still names it; disabled, it hands nothing on", async () => {
    const onChange = vi.fn();
    render(<Checkbox checked={false} onChange={onChange} label="Step 2" hideLabel disabled />);
    await userEvent.click(screen.getByRole("checkbox", { name: "Step 2" }));
    expect(screen.queryByText("Step 2")).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe("RadioGroup", () => {
  function Held({ onChange }: { onChange(v: string): void }) {
    const [v, setV] = useState<"once" | "recurring">("once");
    return (
      <RadioGroup
        label="Schedule"
        options={[
          { value: "once", label: "One-time" },
          { value: "recurring", label: "Recurring" },
        ]}
        value={v}
        onChange={(next) => {
          setV(next);
          onChange(next);
        }}
      />
    );
  }

  it("is a named group of radio buttons, one of them on; a click or an arrow key chooses another", async () => {
    const onChange = vi.fn();
    render(<Held onChange={onChange} />);
    const group = screen.getByRole("radiogroup", { name: "Schedule" });
    const once = screen.getByRole("radio", { name: "One-time" }) as HTMLInputElement;
    const recurring = screen.getByRole("radio", { name: "Recurring" }) as HTMLInputElement;
    expect(group.contains(once) && once.checked && !recurring.checked).toBe(true);
    await userEvent.click(recurring);
    expect(onChange).toHaveBeenLastCalledWith("recurring");
    expect([once.checked, recurring.checked]).toEqual([false, true]);
    once.focus();
    await userEvent.keyboard("{ArrowDown}");
    expect(onChange).toHaveBeenLastCalledWith("recurring");
    expect(once.name).toBe(recurring.name);
  });
});
