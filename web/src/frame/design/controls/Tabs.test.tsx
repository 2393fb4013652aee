import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it } from "vitest";
import { rovingIndex } from "./rovingFocus";
import { Tabs } from "./Tabs";

const views = [
  { id: "a", label: "Alpha" },
  { id: "b", label: "Beta" },
  { id: "c", label: "Gamma" },
] as const;

function Views() {
  const [tab, setTab] = useState<"a" | "b" | "c">("b");
  return (
    <>
      <button type="button">Before</button>
      <Tabs label="Views" tabs={views} selected={tab} onSelect={setTab}>
        <p>{tab} content</p>
      </Tabs>
    </>
  );
}

const selected = () =>
  screen
    .getAllByRole("tab")
    .filter((t) => t.getAttribute("aria-selected") === "true")
    .map((t) => t.textContent);

describe("Tabs", () => {
  it("is one Tab stop, on the chosen tab; its panel is labelled by that tab and the tab points at it", async () => {
    render(<Views />);
    expect(
      within(screen.getByRole("tablist", { name: "Views" }))
        .getAllByRole("tab")
        .map((t) => t.textContent),
    ).toEqual(["Alpha", "Beta", "Gamma"]);
    await userEvent.click(screen.getByRole("button", { name: "Before" }));
    await userEvent.tab();
    expect(document.activeElement).toBe(screen.getByRole("tab", { name: "Beta" }));
    const panel = screen.getByRole("tabpanel", { name: "Beta" });
    expect(screen.getByRole("tab", { name: "Beta" }).getAttribute("aria-controls")).toBe(panel.id);
    expect(panel.textContent).toBe("b content");
    await userEvent.tab();
    expect(document.activeElement).toBe(panel);
  });

  it.each([
    ["ArrowRight", "Gamma"],
    ["ArrowLeft", "Alpha"],
    ["Home", "Alpha"],
    ["End", "Gamma"],
    ["ArrowRight>ArrowRight", "Alpha"],
    ["ArrowLeft>ArrowLeft", "Gamma"],
  ])("%s from Beta focuses and chooses %s, wrapping round", async (keys, name) => {
    render(<Views />);
    screen.getByRole("tab", { name: "Beta" }).focus();
    await userEvent.keyboard(
      keys
        .split(">")
        .map((k) => `{${k}}`)
        .join(""),
    );
    expect(document.activeElement).toBe(screen.getByRole("tab", { name }));
    expect(selected()).toEqual([name]);
    expect(screen.getByRole("tabpanel", { name }).textContent).toBe(`${{ Alpha: "a", Beta: "b", Gamma: "c" }[name]} content`);
    expect(screen.getAllByRole("tab").map((t) => t.tabIndex)).toEqual(["Alpha", "Beta", "Gamma"].map((n) => (n === name ? 0 : -1)));
  });

  it("a click chooses; other keys leave the choice", async () => {
    render(<Views />);
    await userEvent.click(screen.getByRole("tab", { name: "Gamma" }));
    await userEvent.keyboard("{ArrowDown}x");
    expect(selected()).toEqual(["Gamma"]);
  });
});

describe("rovingIndex", () => {
  it.each([
    ["no controls", "ArrowDown", 0, 0, "vertical", null],
    ["nothing focused yet, forward", "ArrowDown", -1, 3, "vertical", 0],
    ["nothing focused yet, back", "ArrowUp", -1, 3, "vertical", 2],
    ["a key of the other axis", "ArrowRight", 1, 3, "vertical", null],
    ["a key that does not move", "Enter", 1, 3, "horizontal", null],
  ] as const)("%s", (_title, key, at, count, axis, next) => {
    expect(rovingIndex(key, at, count, axis)).toBe(next);
  });
});
