// Cutting a presentation into slides and choosing each slide's layout.
import type { FrameBlock } from "../../../../frame/backend";

export interface Slide {
  blocks: FrameBlock[];
}

/** A heading starts a new slide unless the current one is still empty; blocks before the first heading are slide one. */
export function sliceSlides(blocks: readonly FrameBlock[]): Slide[] {
  const slides: Slide[] = [];
  let current: FrameBlock[] = [];
  for (const block of blocks) {
    if (block.type === "heading" && current.length > 0) {
      slides.push({ blocks: current });
      current = [];
    }
    current.push(block);
  }
  if (current.length > 0) slides.push({ blocks: current });
  return slides;
}

/** What a slide shows besides its headings and dividers. */
export function slideBody(slide: Slide): FrameBlock[] {
  return slide.blocks.filter((b) => b.type !== "heading" && b.type !== "divider");
}

export type SlideLayout = "closing" | "quote" | "metric" | "plain";

/** The layout that singles out a slide of one block, in view mode only. */
export function slideLayout(slide: Slide, index: number, count: number, editing: boolean): SlideLayout {
  if (editing) return "plain";
  const body = slideBody(slide);
  if (body.length !== 1) return "plain";
  const only = body[0]!.type;
  if (index === count - 1 && (only === "quote" || only === "callout")) return "closing";
  if (only === "quote") return "quote";
  if (only === "metric") return "metric";
  return "plain";
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** "01 / 03". */
export function slideNumber(index: number, count: number): string {
  return `${twoDigits(index + 1)} / ${twoDigits(count)}`;
}

/** The brief's title as the slides' footer: at most 40 characters. */
export function slideFooterTitle(title: string | undefined): string {
  return (title ?? "").slice(0, 40);
}
