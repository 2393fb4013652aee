import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { Badge } from "./Badge";

describe("Badge", () => {
  it.each([
    ["without a tone: the text alone on the line's rim", undefined, null, ""],
    ["with a tone: a dot and the tone on the rim", "var(--druvo-blue)", "true", "var(--druvo-blue)"],
  ])("%s", (_title, tone, toned, variable) => {
    render(
      <Badge tone={tone} title="Branch" data-testid="b">
        main
      </Badge>,
    );
    const badge = screen.getByTestId("b");
    expect(badge.textContent).toBe("main");
    expect(badge.getAttribute("title")).toBe("Branch");
    expect(badge.getAttribute("data-toned")).toBe(toned);
    expect(badge.style.getPropertyValue("--badge-tone")).toBe(variable);
    expect(badge.querySelectorAll(".druvo-badge-dot")).toHaveLength(tone ? 1 : 0);
  });
});
