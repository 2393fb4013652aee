import { describe, expect, it } from "vitest";
import { contrastRatio, readableShare, readableTone, toneAt } from "./readableTone";

const cream = ["#F5F1E8", "#FBF7EE", "#EDE7D8"];
const ink = ["#141210", "#1E1B17", "#0B0A09"];

describe("readableTone", () => {
  it.each([
    ["amber on cream is darkened toward ink", "#F4A338", "#0F0E0D", cream],
    ["emerald on cream is darkened toward ink", "#10B981", "#0F0E0D", cream],
    ["green on cream is darkened toward ink", "#7CC96F", "#0F0E0D", cream],
    ["violet on ink is lightened toward cream", "#8B5CF6", "#F5F1E8", ink],
  ])("%s, reaching 4.5:1 on every ground and on the accent's own tint, and no further", (_title, accent, toward, grounds) => {
    const share = readableShare(accent, toward, grounds);
    expect(share).toBeGreaterThan(0);
    expect(share).toBeLessThan(100);
    const tone = readableTone(accent, toward, grounds);
    for (const g of grounds) expect(contrastRatio(tone, g)).toBeGreaterThanOrEqual(4.5);
    // One step more of the accent falls short somewhere: the change is the smallest that reads.
    const more = toneAt(accent, toward, share + 1);
    expect(grounds.some((g) => contrastRatio(more, g) < 4.5 || contrastRatio(more, toneAt(accent, g, 14)) < 4.5)).toBe(true);
  });

  it.each([
    ["amber already reads on ink", "#F4A338", "#F5F1E8", ink],
    ["ink reads on cream", "#0F0E0D", "#0F0E0D", cream],
  ])("%s: left as it is", (_title, accent, toward, grounds) => {
    expect(readableTone(accent, toward, grounds)).toBe(accent);
  });

  it("reaches the text colour itself when nothing less will do", () => {
    expect(readableTone("#F5F1E8", "#0F0E0D", ["#F5F1E8"], 21)).toBe("#0F0E0D");
  });
});
