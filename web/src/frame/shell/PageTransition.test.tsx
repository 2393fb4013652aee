import { act, fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { LATE_FADE_WAITS, PageTransition } from "./PageTransition";

// A page switch: the old page, as it last drew, fades out; then the page
// asked for by then fades in; then it stands still with no animation class.

const area = (page: string, text: string) => (
  <PageTransition page={page}>
    <p>{text}</p>
  </PageTransition>
);
const shownPage = (c: HTMLElement) => c.querySelector("[data-page]") as HTMLElement;
// The test DOM has no AnimationEvent: an event carrying the animation's name.
const animationEnd = (el: Element, animationName: string) => fireEvent(el, Object.assign(new Event("animationend", { bubbles: true }), { animationName }));

afterEach(() => vi.useRealTimers());

describe("PageTransition", () => {
  it("fades the old page out as it last drew, then the newest page in, then stands still", () => {
    const { container, rerender } = render(area("tasks", "board"));
    expect(shownPage(container).className).toBe("");

    rerender(area("costs", "costs page"));
    expect(shownPage(container).getAttribute("data-page")).toBe("tasks");
    expect(shownPage(container).className).toBe("druvo-page-leave");
    expect(container.textContent).toBe("board");

    // Chosen while the old page leaves: the one that comes in.
    rerender(area("skills", "skills page"));
    // Neither another animation ending inside the page nor the fade before
    // this one (the page came in as the switch was made) ends the fade.
    animationEnd(container.querySelector("p")!, "druvo-page-leave");
    animationEnd(shownPage(container), "druvo-page-enter");
    expect(container.textContent).toBe("board");

    animationEnd(shownPage(container), "druvo-page-leave");
    expect(shownPage(container).getAttribute("data-page")).toBe("skills");
    expect(shownPage(container).className).toBe("druvo-page-enter");
    expect(container.textContent).toBe("skills page");
    expect(container.querySelectorAll("[data-page]")).toHaveLength(1);

    // Under reduced motion the fades are the ones without the slide.
    animationEnd(shownPage(container), "druvo-page-enter-still");
    expect(shownPage(container).className).toBe("");
    expect(container.textContent).toBe("skills page");
  });

  it("moves on without the animations' end when none runs (a hidden window)", () => {
    vi.useFakeTimers();
    const { container, rerender } = render(area("tasks", "board"));
    rerender(area("costs", "costs page"));
    act(() => vi.advanceTimersByTime(400));
    expect(shownPage(container).getAttribute("data-page")).toBe("costs");
    act(() => vi.advanceTimersByTime(400));
    expect(shownPage(container).className).toBe("");
    expect(container.textContent).toBe("costs page");
  });

  it("waits for a fade the engine began late (a busy machine), then for its end", () => {
    vi.useFakeTimers();
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("visible");
    // The element's running animations, as the engine would list them.
    const running: { animationName: string }[] = [];
    const proto = HTMLElement.prototype as unknown as { getAnimations?: () => unknown[] };
    const had = proto.getAnimations;
    proto.getAnimations = () => running;
    try {
      const { container, rerender } = render(area("tasks", "board"));
      rerender(area("costs", "costs page"));
      running.push({ animationName: "druvo-page-leave" });
      act(() => vi.advanceTimersByTime(400));
      expect(shownPage(container).className).toBe("druvo-page-leave");
      running.splice(0);
      animationEnd(shownPage(container), "druvo-page-leave");
      expect(shownPage(container).className).toBe("druvo-page-enter");
      // One that never ends is cut after a few waits, not before.
      running.push({ animationName: "druvo-page-enter" });
      act(() => vi.advanceTimersByTime(LATE_FADE_WAITS * 400));
      expect(shownPage(container).className).toBe("druvo-page-enter");
      act(() => vi.advanceTimersByTime(400));
      expect(shownPage(container).className).toBe("");
      expect(container.textContent).toBe("costs page");
    } finally {
      proto.getAnimations = had;
      visibility.mockRestore();
    }
  });
});
