import { afterEach, describe, expect, it } from "vitest";
import { focusOnArrival, noteNavigationFocus } from "./arrivalFocus";

afterEach(() => document.body.replaceChildren());

describe("focus on a page's arrival", () => {
  const setUp = () => {
    const [entry, next, field] = ["button", "button", "input"].map((tag) => document.body.appendChild(document.createElement(tag))) as [
      HTMLElement,
      HTMLElement,
      HTMLElement,
    ];
    return { entry, next, field };
  };

  it.each([
    ["the focus is still on the entry that moved to the page", (e: ReturnType<typeof setUp>) => e.entry.focus(), "field"],
    ["the focus is nowhere", (e: ReturnType<typeof setUp>) => e.entry.blur(), "field"],
    ["the user has tabbed on while the page loaded", (e: ReturnType<typeof setUp>) => e.next.focus(), "next"],
  ])("%s", (_what, meanwhile, focused) => {
    const elements = setUp();
    elements.entry.focus();
    noteNavigationFocus();
    meanwhile(elements);
    focusOnArrival(elements.field);
    expect(document.activeElement).toBe(elements[focused as "field" | "next"]);
  });
});
