import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { BriefBlock } from "../../../../frame/page";

const accent = "#6366f1";
const block = { id: "m1", type: "metric", content: '[{"label":"Revenue","value":"$1.2M","change":"+12%","trend":"up"}]' };

// The public view leaves the card's other borders to its stylesheet's grey.
describe("a brief's metric card", () => {
  it.each([
    ["in the editor", () => render(<BriefBlock block={block} first accent={accent} look="document" />), ".fe-metric", "rgba(99, 102, 241, 0.133)"],
    ["in the public view", () => render(<BriefBlock block={block} accent={accent} look="public" />), ".pf-metric", ""],
  ])("%s has a 3-pixel top border in the accent at full opacity", (_title, draw, selector, otherBorders) => {
    const card = draw().container.querySelector<HTMLElement>(selector)!;
    expect(card.textContent).toContain("Revenue");
    const { borderTopWidth, borderTopColor, borderLeftColor, borderRightColor, borderBottomColor } = card.style;
    expect({ borderTopWidth, borderTopColor }).toEqual({ borderTopWidth: "3px", borderTopColor: "rgb(99, 102, 241)" });
    expect([borderLeftColor, borderRightColor, borderBottomColor]).toEqual([otherBorders, otherBorders, otherBorders]);
  });
});
