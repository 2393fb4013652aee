import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Drawer } from "./Dialog";
import { markMenuButtonsAsPopups, Menu } from "./Menu";

function Account({ onSettings = vi.fn(), onSignOut = vi.fn() }) {
  return (
    <>
      <Menu
        button={<span>Olivia Owner</span>}
        menuLabel="Account"
        header={<p>olivia@example.com</p>}
        items={[{ label: "Settings", onSelect: onSettings }, { separator: true }, { label: "Sign out", onSelect: onSignOut }]}
      />
      <button type="button">After</button>
    </>
  );
}

const button = () => screen.getByRole("button", { name: "Olivia Owner" });
const item = (name: string) => screen.getByRole("menuitem", { name });

describe("Menu", () => {
  it("says on its button that it opens a menu and whether it is open; opening focuses the first item", async () => {
    render(<Account />);
    expect(button().getAttribute("aria-haspopup")).toBe("menu");
    expect(button().getAttribute("aria-expanded")).toBe("false");
    expect(screen.queryByRole("menu")).toBeNull();
    await userEvent.click(button());
    expect(button().getAttribute("aria-expanded")).toBe("true");
    expect(button().getAttribute("aria-controls")).toBe(screen.getByRole("menu", { name: "Account" }).id);
    expect(document.activeElement).toBe(item("Settings"));
    // The header stands on the menu's surface, above its items.
    const header = screen.getByText("olivia@example.com");
    expect(header.parentElement).toBe(screen.getByRole("menu").parentElement);
    expect(header.nextElementSibling).toBe(screen.getByRole("menu"));
  });

  it("in the desktop window says whether it is open without aria-haspopup, which its engine would tell as a popup button with neither", async () => {
    markMenuButtonsAsPopups(false);
    try {
      render(<Account />);
      expect(button().hasAttribute("aria-haspopup")).toBe(false);
      expect(button().getAttribute("aria-expanded")).toBe("false");
      await userEvent.click(button());
      expect(button().getAttribute("aria-expanded")).toBe("true");
      expect(button().getAttribute("aria-controls")).toBe(screen.getByRole("menu", { name: "Account" }).id);
    } finally {
      markMenuButtonsAsPopups(true);
    }
  });

  it.each([
    ["Enter", "{Enter}", "Settings"],
    ["Space", " ", "Settings"],
    ["ArrowDown", "{ArrowDown}", "Settings"],
    ["ArrowUp", "{ArrowUp}", "Sign out"],
  ])("%s on the button opens it and focuses %s", async (_title, keys, name) => {
    render(<Account />);
    button().focus();
    await userEvent.keyboard(keys);
    expect(document.activeElement).toBe(item(name));
  });

  it.each([
    ["ArrowDown", "{ArrowDown}", "Sign out"],
    ["ArrowDown twice, wrapping", "{ArrowDown}{ArrowDown}", "Settings"],
    ["ArrowUp, wrapping", "{ArrowUp}", "Sign out"],
    ["End", "{End}", "Sign out"],
    ["End then Home", "{End}{Home}", "Settings"],
  ])("%s moves among the items, skipping the separator", async (_title, keys, name) => {
    render(<Account />);
    await userEvent.click(button());
    await userEvent.keyboard(keys);
    expect(document.activeElement).toBe(item(name));
  });

  it("Escape closes it and gives the focus back to the button", async () => {
    render(<Account />);
    await userEvent.click(button());
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(button());
    expect(button().getAttribute("aria-expanded")).toBe("false");
  });

  it("Tab closes it and goes on past the button", async () => {
    render(<Account />);
    await userEvent.click(button());
    await userEvent.tab();
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "After" }));
  });

  it("a choice runs once, closes the menu and gives the focus back; a press outside closes it and runs nothing", async () => {
    const onSignOut = vi.fn();
    const onSettings = vi.fn();
    render(<Account onSignOut={onSignOut} onSettings={onSettings} />);
    await userEvent.click(button());
    await userEvent.keyboard("{End}{Enter}");
    expect(onSignOut).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(button());
    await userEvent.click(button());
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
    expect(onSettings).not.toHaveBeenCalled();
  });

  it("inside a drawer, Escape closes only the menu", async () => {
    const closeDrawer = vi.fn();
    render(
      <Drawer title="Task" onClose={closeDrawer}>
        <Menu button="Status" items={[{ label: "Done", onSelect: () => undefined }]} />
      </Drawer>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Status" }));
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(closeDrawer).not.toHaveBeenCalled();
  });

  it("with the open state held by the caller, opening it from outside still focuses the first item; an empty menu shows its note", async () => {
    function Held() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>
            Open from elsewhere
          </button>
          <Menu button="Assign" open={open} onOpenChange={setOpen} items={[{ label: "@kavi", onSelect: () => undefined, current: true }]} />
          <Menu button="Nobody" items={[]} empty={<p>No agents available</p>} />
        </>
      );
    }
    render(<Held />);
    await userEvent.click(screen.getByRole("button", { name: "Open from elsewhere" }));
    expect(document.activeElement).toBe(item("@kavi"));
    expect(item("@kavi").getAttribute("aria-current")).toBe("true");
    const nobody = screen.getByRole("button", { name: "Nobody" });
    await userEvent.click(nobody);
    // The note stands in the empty menu's place while it is open, and goes with it.
    expect(nobody.getAttribute("aria-expanded")).toBe("true");
    expect(nobody.nextElementSibling?.textContent).toBe("No agents available");
    await userEvent.click(nobody);
    expect(screen.queryByText("No agents available")).toBeNull();
  });
});
